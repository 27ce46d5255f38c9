#include "platform/sdl/sdl_app.h"

namespace Fennick::Platform {

SdlApp::SdlApp(SdlAppOptions options)
    : _backend(options.backend),
      _storage(_fs, std::move(options.contentPath), std::move(options.persistentPath)),
      _engine(_backend, _storage),
      _fixedDelta(options.fixedDelta) {}

int SdlApp::Run(int maxFrames) {
    int frames = 0;
    while (!_engine.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        const float delta = _backend.FrameDelta();
        _engine.Step(_fixedDelta > 0 ? _fixedDelta : delta);
        ++frames;
        // Releasing Escape quits at any time.
        if (_engine.GetInput().KeyReleased(Key::Escape)) _engine.RequestQuit();
        if (_engine.QuitRequested() || (maxFrames > 0 && frames >= maxFrames)) break;
        _backend.WaitForNextFrame(_engine.SecondsUntilDue());
        if (_backend.Limiter().WokeByInput()) {
            // The pause goes to what was running; the input waits for the next frame.
            _backend.HoldInput();
            _engine.Step(_backend.FrameDelta());
        }
    }
    return frames;
}

}  // namespace Fennick::Platform
