-- The numbers that the scripts share with the game, and the rules of the sample game mode.

CELLS_PER_BAR = 32 -- a cell is an eighth of a beat

KeyTable = { FourKeys = 0, EightKeys = 1 }
KeyType = { Plain = 0, ReadySpecial = 2, EndSpecial = 3, FreeOrder = 5 }
RouteLoop = { Once = 0, Loop = 1, BackAndForth = 2 }

-- The key table of each game mode. The editor plays mode 1.
ModeKeyTables = { KeyTable.FourKeys, KeyTable.EightKeys }

-- A group is as long as the player's form allows. The libraries have sequences of all these lengths.
FEWEST_KEYS = 3
MOST_KEYS = 11

-- Every move of the dancer was made for this tempo and lasts this long.
MOVE_BPM = 120
MOVE_BARS = 2

-- A press of the beat key counts within so many beats of the bar line.
HIT_WINDOW = 0.75

-- The best first. A press gets the first grade whose window it is in.
Grades = {
    { window = 0.12, effect = "grade\\perfect.gfx", sound = "Sfx\\perfect.wav" },
    { window = 0.28, effect = "grade\\great.gfx", sound = "Sfx\\hit.wav" },
    { window = 0.5, effect = "grade\\cool.gfx", sound = "Sfx\\hit.wav" },
    { window = HIT_WINDOW, effect = "grade\\bad.gfx", sound = "Sfx\\hit.wav" },
}
MissGrade = { effect = "grade\\miss.gfx", sound = "Sfx\\miss.wav" }
