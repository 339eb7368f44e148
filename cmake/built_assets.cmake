# What the build makes for the hosts that draw, into one folder: the interface font and the
# picture atlas. Nothing of either is committed.
#
#   tf_add_built_assets(TARGET name DIR folder PACKER program [PACKER_DEPENDS target-or-file]
#                       [NO_SMALL_ATLAS])
#
# - fonts/game_font.ttf: DejaVu Sans Bold, copied from Debian's fonts-dejavu-core.
# - pictures/atlas.png + atlas.json: every assets/pictures/*.svg rasterised with rsvg-convert at
#   twice its own size (crisp on dense phone screens and when the interface scales up), then
#   packed into an atlas by tools/pack_pictures.cpp (the PACKER, a program of the build machine:
#   the browser build compiles it with the machine's own compiler). The atlas has two pages:
#   atlas_menu.png holds the pictures only the menu's scene names, atlas.png the rest (what
#   the levels' scenes and templates name, and the hosts' own), so a level uploads one page.
# - pictures/atlas_1x.png + atlas_1x.json: the same at their own size, a quarter of the memory,
#   for screens whose interface is never drawn larger than its reference size (480 x 800).
#   NO_SMALL_ATLAS leaves it out (the browser build: a phone's page wants the large one, and
#   every byte of the page's data is downloaded).
function(tf_add_built_assets)
  cmake_parse_arguments(A "NO_SMALL_ATLAS" "TARGET;DIR;PACKER" "PACKER_DEPENDS" ${ARGN})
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
  # Which page a picture goes on follows the files that name it.
  set(menu_files ${PROJECT_SOURCE_DIR}/assets/scenes/00_menu.json)
  file(GLOB level_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/*_level*.json
       ${PROJECT_SOURCE_DIR}/assets/templates/*.json)
  set(page_args)
  foreach(f IN LISTS menu_files)
    list(APPEND page_args --menu ${f})
  endforeach()
  foreach(f IN LISTS level_files)
    list(APPEND page_args --level ${f})
  endforeach()
  set(atlases)
  set(zooms 2)
  if(NOT A_NO_SMALL_ATLAS)
    list(APPEND zooms 1)
  endif()
  foreach(zoom IN LISTS zooms)
    set(pngs)
    set(pack_args)
    if(zoom EQUAL 2)
      set(raster_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
      set(atlas ${A_DIR}/pictures/atlas)
    else()
      set(raster_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures_${zoom}x)
      set(atlas ${A_DIR}/pictures/atlas_${zoom}x)
    endif()
    foreach(svg IN LISTS svgs)
      get_filename_component(name ${svg} NAME_WE)
      set(png ${raster_dir}/${name}.png)
      add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${raster_dir}
        COMMAND ${TF_RSVG_CONVERT} --zoom=${zoom} --format=png --output=${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rasterising picture ${name} at ${zoom}x")
      list(APPEND pngs ${png})
      list(APPEND pack_args ${svg} ${png})
    endforeach()
    add_custom_command(
      OUTPUT ${atlas}.png ${atlas}_menu.png ${atlas}.json
      COMMAND ${CMAKE_COMMAND} -E make_directory ${A_DIR}/pictures
      COMMAND ${A_PACKER} ${atlas} ${zoom} ${page_args} ${pack_args}
      DEPENDS ${A_PACKER_DEPENDS} ${pngs} ${svgs} ${menu_files} ${level_files}
      COMMENT "Packing the picture atlas at ${zoom}x")
    list(APPEND atlases ${atlas}.png)
  endforeach()
  add_custom_target(${A_TARGET} ALL
    DEPENDS ${A_DIR}/fonts/game_font.ttf ${atlases})
endfunction()
