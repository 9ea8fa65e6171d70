-- How each song is staged, by its id.

MusicDB = {
    songs = {
        [1] = {
            -- What the dancer dances while the player brings no move.
            routine = {
                "C_sidestep_120", "C_march_120", "C_disco_120", "C_twist_120",
                "C_kick_120", "C_wave_120", "C_jump_120", "C_spin_120",
            },
            -- Camera routes of the stage.
            shots = { "sweep", "orbit", "close" },
            readyMove = "C_wave_120",
            endMove = "C_spin_120",
        },
    },
}

-- An unknown song is staged like the first.
function MusicDB:Find(id)
    return self.songs[id] or self.songs[1]
end
