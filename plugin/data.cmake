# The plugin's data: the layouts built into the module, and the files installed beside it in the
# plugin folder (icon, pictures, catalogues, help files, model table).
set(graviks_skin_stems graviks graviks_hd graviksAyuda graviksAyuda_hd getDevices getDevices_hd
  FirstUpdate FirstUpdate_hd)
set(graviks_skin_files "")
foreach(stem ${graviks_skin_stems})
  list(APPEND graviks_skin_files ${PROJECT_SOURCE_DIR}/skins/${stem}.xml)
endforeach()
set(graviks_skins_source ${CMAKE_CURRENT_BINARY_DIR}/skins.cpp)
add_custom_command(OUTPUT ${graviks_skins_source}
  COMMAND ${CMAKE_COMMAND} -DOUT=${graviks_skins_source} "-DSKINS=${graviks_skin_files}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/embed_skins.cmake
  DEPENDS ${graviks_skin_files} ${CMAKE_CURRENT_SOURCE_DIR}/embed_skins.cmake
  COMMENT "Building the layouts into the plugin" VERBATIM)

if(TARGET graviks_core)
  target_sources(graviks_core PRIVATE ${graviks_skins_source})
endif()

if(TARGET graviks)
  set(graviks_data ${PROJECT_SOURCE_DIR}/data)
  e2_stage_files(graviks ${graviks_folder}
    ${graviks_data}/icon.png ${graviks_data}/configbox.conf
    ${graviks_data}/info_en.info ${graviks_data}/info_es.info)
  file(GLOB graviks_pictures CONFIGURE_DEPENDS ${graviks_data}/img/*.png)
  file(GLOB graviks_pictures_hd CONFIGURE_DEPENDS ${graviks_data}/img/hd/*.png)
  e2_stage_files(graviks ${graviks_folder}/img ${graviks_pictures})
  e2_stage_files(graviks ${graviks_folder}/img/hd ${graviks_pictures_hd})
  foreach(lang en es)
    e2_stage_catalogue(graviks graviks ${graviks_data}/locale/${lang}.po ${graviks_folder}/locale)
  endforeach()
endif()
