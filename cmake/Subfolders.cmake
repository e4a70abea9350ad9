# e2_add_subfolders(): add every folder directly under the calling folder that has a
# CMakeLists.txt, in name order. A new part of the tests, benchmarks or stand-ins needs no line
# in its parent.
function(e2_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
