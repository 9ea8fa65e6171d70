-- What the player sees and hears of the rules.

DanceGfx = {}

-- As parts of the view's height.
local GRADE_HEIGHT = 0.15
local HINT_HEIGHT = 0.86

local function PlayCentred(effect, height)
    local viewWidth, viewHeight = DanceApi.GetScreenSize()
    return DanceApi.Play2DGfx(effect, viewWidth / 2, viewHeight * height, 1, 1, 1)
end

function DanceGfx:ShowGrade(grade)
    self:HideHint()
    PlayCentred(grade.effect, GRADE_HEIGHT)
    DanceApi.PlaySfx(grade.sound)
end

-- Asks for the beat key until a grade is shown.
function DanceGfx:ShowHint()
    self:HideHint()
    self.hint = PlayCentred("grade\\hint.gfx", HINT_HEIGHT)
end

function DanceGfx:HideHint()
    if self.hint then
        DanceApi.Stop2DGfx(self.hint)
        self.hint = nil
    end
end
