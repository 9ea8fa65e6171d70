-- What the game calls. Each player is a global table that hands the calls on to its run of the game mode.

Player = Class()

function Player:GetMissBound()
    return -HIT_WINDOW, HIT_WINDOW
end

function Player:Create(name)
    _G[name] = Player.New()
end

function Player:Init(id)
    self.id = id
end

function Player:MusicStart(mode)
    self.run = GameModeEditor.Start(self.id, mode)
end

function Player:DanceStart()
    self.run:BeginDance()
end

function Player:MusicEnd()
    if self.run then
        self.run:Finish()
    end
end

function Player:GetKeyAct()
    return self.run:NextGroup()
end

function Player:Success(offset)
    self.run:Judge(offset)
end

function Player:Miss()
    self.run:Miss()
end

function Player:GetSpecReadyAction()
    return self.run.song.readyMove, MOVE_BPM
end

function Player:GetSpecEndAction()
    return self.run.song.endMove, MOVE_BPM
end

-- Called on every new eighth of a beat.
function Player:PlaySpecCamera()
    self.run:Step()
end

function Player:ShowBlankHint()
    DanceGfx:ShowHint()
end
