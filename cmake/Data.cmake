# The program's data files and the one layout they follow everywhere: the programs in
# <prefix>/bin, their data in <prefix>/share/vemo, vemo-batch's picture module in
# <prefix>/<libdir>/vemo, installed, unpacked or in the build tree.
include(GNUInstallDirs)

# The application's id: the desktop entry's and the AppStream metadata's name, the icon's.
set(VEMO_APP_ID org.vemo.Vemo)

set(VEMO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vemo)
# The data folder seen from the programs' folder ("../share/vemo"): relative, so that a
# copy of the tree moved anywhere keeps finding its data.
file(RELATIVE_PATH VEMO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vemo)
# The private module's folder, and the same seen from the programs' folder ("../lib/vemo").
set(VEMO_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/vemo)
file(RELATIVE_PATH VEMO_MODULES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vemo)
# The module that draws vemo-batch's pictures with Qt, in that folder.
set(VEMO_PICTURES_MODULE vemo-pictures.so)

set(VEMO_HELP_FILES ${PROJECT_SOURCE_DIR}/resources/help/vemo22.hlp)
# In the data folder's images/: the About picture and the window icon.
set(VEMO_IMAGE_FILES ${PROJECT_SOURCE_DIR}/resources/images/about.png
                     ${PROJECT_SOURCE_DIR}/resources/images/vemo.png)
# The bundled themes (themes/make_pieces.py and themes/make_samples.py write them), each
# a description file and its three component files.
set(VEMO_THEMES PIECES ANIMAUX RECETTES MENUS)
set(VEMO_THEME_FILES)
foreach(theme ${VEMO_THEMES})
  foreach(suffix "" .SYM .LST .EXP)
    list(APPEND VEMO_THEME_FILES ${PROJECT_SOURCE_DIR}/themes/${theme}${suffix})
  endforeach()
endforeach()

# vemo_stage_data(NAME FOLDER): a target NAME that copies the help, the images and the
# sample themes where programs built into FOLDER look for them, as an installed program does.
function(vemo_stage_data name folder)
  set(data ${folder}/${VEMO_DATA_FROM_BIN})
  set(staged)
  foreach(file ${VEMO_HELP_FILES} ${VEMO_THEME_FILES})
    get_filename_component(file_name ${file} NAME)
    list(APPEND staged ${data}/${file_name})
    add_custom_command(OUTPUT ${data}/${file_name} DEPENDS ${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${data}/${file_name} VERBATIM)
  endforeach()
  foreach(file ${VEMO_IMAGE_FILES})
    get_filename_component(file_name ${file} NAME)
    list(APPEND staged ${data}/images/${file_name})
    add_custom_command(OUTPUT ${data}/images/${file_name} DEPENDS ${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${data}/images/${file_name} VERBATIM)
  endforeach()
  add_custom_target(${name} DEPENDS ${staged})
endfunction()
