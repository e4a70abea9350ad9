# The stage is the image as it lands on a receiver: every file the front end, the plugin and the
# distribution stand-ins install, at its receiver path under ${E2_STAGE}. The box copies it into
# each receiver root it makes.
set(E2_STAGE ${CMAKE_BINARY_DIR}/stage)

# e2_stage_target(<target> <receiver folder>): build the target straight into the stage.
function(e2_stage_target target folder)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${E2_STAGE}/${folder}
    RUNTIME_OUTPUT_DIRECTORY ${E2_STAGE}/${folder})
endfunction()

# e2_stage_files(<target> <receiver folder> <files...>): copy source files into the stage when
# <target> is built.
function(e2_stage_files target folder)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    set(out ${E2_STAGE}/${folder}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${E2_STAGE}/${folder}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out}
      DEPENDS ${file} VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  string(MAKE_C_IDENTIFIER "${target}_${folder}" stamp)
  add_custom_target(${stamp} ALL DEPENDS ${outs})
  add_dependencies(${target} ${stamp})
endfunction()

# e2_stage_catalogue(<target> <domain> <po file> <receiver locale folder>): compile a gettext
# catalogue into <receiver locale folder>/<lang>/LC_MESSAGES/<domain>.mo; <lang> is the po file's
# name without ".po".
find_program(MSGFMT msgfmt REQUIRED)
function(e2_stage_catalogue target domain po folder)
  get_filename_component(lang ${po} NAME_WE)
  set(out ${E2_STAGE}/${folder}/${lang}/LC_MESSAGES/${domain}.mo)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${E2_STAGE}/${folder}/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${out} ${po}
    DEPENDS ${po} VERBATIM)
  string(MAKE_C_IDENTIFIER "${target}_${domain}_${lang}" stamp)
  add_custom_target(${stamp} ALL DEPENDS ${out})
  add_dependencies(${target} ${stamp})
endfunction()
