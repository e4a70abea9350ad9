# The front end's own catalogue ("enigma2" domain), one po file per language, staged where the
# receiver keeps it: usr/share/enigma2/po/<lang>/LC_MESSAGES/enigma2.mo.
file(GLOB frontend_catalogues CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/po/*.po)
foreach(po ${frontend_catalogues})
  e2_stage_catalogue(frontend enigma2 ${po} usr/share/enigma2/po)
endforeach()
