// What a sound file's headers tell without decoding it.
#pragma once

#include <string>

namespace Fennick::Platform {

// Seconds of sound in a WAV file (its data chunk over its byte rate) or an Ogg Vorbis file (the
// last page's granule over the rate); 0 when the file cannot be read or says nothing usable.
float SoundFileLength(const std::string& path);

}  // namespace Fennick::Platform
