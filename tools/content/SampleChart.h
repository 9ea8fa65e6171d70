#pragma once

/// Writes the sample song into the program folder, as "MyMusics\Musics\Sample.ogg" and in the bundle
/// "MyMusics\Sample.rwm".
bool WriteSampleChart();
