# The SDL backend in the browser build: the libraries scripts/web-libs built, no fontconfig (the
# packed fonts, browser_fonts.cpp), video by the page (browser_video.cpp), no program launcher.
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG with its built-in stb_image, yet its package file asks for libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Freetype REQUIRED)

add_library(rg_sdl STATIC
  browser_fonts.cpp
  browser_video.cpp
  font_library.cpp
  frame_damage.cpp
  frame_limiter.cpp
  letterbox.cpp
  sdl_app.cpp
  sdl_audio.cpp
  sdl_backend.cpp
  sdl_graphics.cpp
  sdl_input.cpp
  url_opener.cpp
)
target_link_libraries(rg_sdl PUBLIC rg_platform SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static Freetype::Freetype)
runegrove_warnings(rg_sdl)
# Its fontconfig handle stays unused.
target_compile_options(rg_sdl PRIVATE -Wno-unused-private-field)
