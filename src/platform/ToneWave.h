#pragma once

#include <QString>

// A WAV file of a steady tone, 8 kHz mono, in one of the two encodings a caller-ID station
// records in: 16-bit PCM or 8-bit A-law (G.711). The demo venue's recordings and the playback
// tests are written with it.
enum class WaveEncoding { Pcm16, ALaw };

// Writes `seconds` of a `frequency` Hz tone to `path`; false when the file cannot be written.
bool writeToneWave(const QString &path, WaveEncoding encoding, double seconds, int frequency = 440);
