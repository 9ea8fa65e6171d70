-- Timing and grading, for any game mode.

GlobalVar = { bpmRange = 20 }

-- How far a move's own tempo may lie from the song's.
function GlobalVar:SetBpmRange(range)
    self.bpmRange = range
end

-- The grade of a press that came so many beats after the bar line; nil for one that is too far off to count.
function GradeOf(offset)
    for _, grade in ipairs(Grades) do
        if math.abs(offset) < grade.window then
            return grade
        end
    end
end

-- Follows the song's place in its bar. Scripts are told no position, so it reads the key bar's ball.
BarClock = Class()

local BALL_AT_BAR_LINE = 0.75

-- Call it whenever the song reaches a new cell. True when it has crossed a bar line since the last call.
function BarClock:Step()
    local centre, _, width = DanceApi.GetSliderBarPos()
    if width == 0 then
        return false
    end
    local way = (DanceApi.GetSliderBallPos() - centre + math.floor(width / 2)) / width

    -- The ball stands where the frame before drew it, which was in the cell before.
    local cell = (math.floor((way - BALL_AT_BAR_LINE) * CELLS_PER_BAR) + 1) % CELLS_PER_BAR

    -- A short step back is the song's clock being corrected, not a new bar.
    local crossed = self.cell ~= nil and self.cell - cell > CELLS_PER_BAR / 4
    self.cell = cell
    return crossed
end

function BarClock:IsInSecondHalf()
    return self.cell ~= nil and self.cell >= CELLS_PER_BAR / 2
end
