# Glyph metrics for measuring labels against real TrueType fonts.
find_package(Freetype REQUIRED)
target_link_libraries(donkey_deps INTERFACE Freetype::Freetype)
# The font used when a label's own font file is not found.
target_compile_definitions(donkey_deps INTERFACE
  DONKEY_FALLBACK_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
