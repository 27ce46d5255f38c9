# Sprites, renderers, tile surface, camera, particles, animation and the content cache.
target_sources(rg_platform PRIVATE
  render/animation_system.cpp
  render/animator.cpp
  render/animator_controller.cpp
  render/camera.cpp
  render/particle_burst.cpp
  render/resources.cpp
  render/sprite_renderer.cpp
  render/tile_surface.cpp
  render/world_render_system.cpp
  render/world_view.cpp
)
