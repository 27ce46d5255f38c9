# Audio and video players.
target_sources(rg_platform PRIVATE
  media/audio_player.cpp
  media/media_system.cpp
  media/sound_file.cpp
  media/video_player.cpp
)
