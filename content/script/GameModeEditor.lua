-- The game mode of the editor's preview: one run of one dancer through one song.
--
-- A hit makes the next group a key longer, a miss a key shorter. The dancer never waits for the player: she dances
-- the song's routine, and a hit group cuts in with its own move.

GameModeEditor = Class()

local BARS_PER_SHOT = 4

function GameModeEditor.Start(playerId, mode)
    return GameModeEditor.New({
        playerId = playerId,
        keyTable = ModeKeyTables[mode] or KeyTable.FourKeys,
        song = MusicDB:Find(DanceApi.GetMusicID()),
        clock = BarClock.New(),
        keyCount = FEWEST_KEYS,
        bars = 0,
        moves = 0,
        barsToNextMove = 0,
    })
end

function GameModeEditor:BeginDance()
    self:NextMove()
    self.barsToNextMove = 1 -- the run may have begun in the middle of a bar
    self:NextShot()
end

function GameModeEditor:Finish()
    DanceGfx:HideHint()
    DanceApi.StopCameraRoute()
end

function GameModeEditor:Step()
    if not self.clock:Step() then
        return
    end
    self.bars = self.bars + 1
    self.barsToNextMove = self.barsToNextMove - 1
    if self.barsToNextMove <= 0 then
        self:NextMove()
    end
    if self.bars % BARS_PER_SHOT == 0 then
        self:NextShot()
    end
end

function GameModeEditor:NextMove()
    self.moves = self.moves + 1
    self.barsToNextMove = MOVE_BARS
    DanceApi.PlayAction(self.playerId, Cycle(self.song.routine, self.moves), MOVE_BPM)
end

-- Without a stage there is no such route, and the camera stays where it is.
function GameModeEditor:NextShot()
    DanceApi.PlayCameraRoute(Cycle(self.song.shots, self.bars / BARS_PER_SHOT + 1), RouteLoop.BackAndForth)
end

-- Key table, key index, action table, action index, bars and key type of the next group.
function GameModeEditor:NextGroup()
    local bpm, range = DanceApi.GetMusicBpm(self.playerId), GlobalVar.bpmRange

    -- The bar in which the keys are typed is the last one of the move before.
    local bars = MOVE_BARS - 1

    -- The user may have taken all sequences of a length out of the library.
    for _, step in ipairs({ -1, 1 }) do
        for count = self.keyCount, step < 0 and 1 or MOST_KEYS, step do
            local record = DanceApi.RandNormalBpmRec(self.playerId, self.keyTable, count, bpm - range, bpm + range)
            if record >= 0 then
                return self.keyTable, record, self.keyTable, record, bars, KeyType.Plain
            end
        end
    end
end

function GameModeEditor:Judge(offset)
    local grade = GradeOf(offset)
    if not grade then
        return self:Miss()
    end
    DanceGfx:ShowGrade(grade)
    self:ChangeKeyCount(1)

    -- The game plays the group's move from the nearest bar line, which for an early press is still to come.
    self.barsToNextMove = MOVE_BARS + (self.clock:IsInSecondHalf() and 1 or 0)
end

function GameModeEditor:Miss()
    DanceGfx:ShowGrade(MissGrade)
    self:ChangeKeyCount(-1)
end

function GameModeEditor:ChangeKeyCount(change)
    self.keyCount = Clamp(self.keyCount + change, FEWEST_KEYS, MOST_KEYS)
end
