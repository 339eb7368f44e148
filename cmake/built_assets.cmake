# What the build makes for the hosts that draw, into one folder: the interface font and the
# picture atlas. Nothing of either is committed.
#
#   tf_add_built_assets(TARGET name DIR folder PACKER program [PACKER_DEPENDS target-or-file])
#
# - fonts/game_font.ttf: DejaVu Sans Bold, copied from Debian's fonts-dejavu-core.
# - pictures/atlas.png + atlas.json: every assets/pictures/*.svg rasterised with rsvg-convert at
#   twice its own size (crisp on dense phone screens and when the interface scales up), then
#   packed into one atlas by tools/pack_pictures.cpp (the PACKER, a program of the build machine:
#   the browser build compiles it with the machine's own compiler).
function(tf_add_built_assets)
  cmake_parse_arguments(A "" "TARGET;DIR;PACKER" "PACKER_DEPENDS" ${ARGN})
  set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${font_source})
    message(FATAL_ERROR "${font_source} not found: run scripts/setup (fonts-dejavu-core)")
  endif()
  add_custom_command(
    OUTPUT ${A_DIR}/fonts/game_font.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${font_source} ${A_DIR}/fonts/game_font.ttf
    DEPENDS ${font_source}
    COMMENT "Copying the interface font into the build's assets")

  find_program(TF_RSVG_CONVERT rsvg-convert REQUIRED)
  file(GLOB svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  set(pngs)
  set(pack_args)
  set(raster_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  foreach(svg IN LISTS svgs)
    get_filename_component(name ${svg} NAME_WE)
    set(png ${raster_dir}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${raster_dir}
      COMMAND ${TF_RSVG_CONVERT} --zoom=2 --format=png --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising picture ${name}")
    list(APPEND pngs ${png})
    list(APPEND pack_args ${svg} ${png})
  endforeach()
  add_custom_command(
    OUTPUT ${A_DIR}/pictures/atlas.png ${A_DIR}/pictures/atlas.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_DIR}/pictures
    COMMAND ${A_PACKER} ${A_DIR}/pictures/atlas 2 ${pack_args}
    DEPENDS ${A_PACKER_DEPENDS} ${pngs} ${svgs}
    COMMENT "Packing the picture atlas")
  add_custom_target(${A_TARGET} ALL
    DEPENDS ${A_DIR}/fonts/game_font.ttf ${A_DIR}/pictures/atlas.png)
endfunction()
