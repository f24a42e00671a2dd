#pragma once

// Qt Multimedia chooses its backend when the first media object is made. The FFmpeg backend
// crashes in its audio thread on a machine without an output device, so the program names
// GStreamer unless QT_MEDIA_BACKEND already names a backend. Call at start-up, before any
// media object (player, device list) is made.
void pinMediaBackend();

// Whether the machine lists a sound output; without one a recording plays silently.
bool hasAudioOutput();
