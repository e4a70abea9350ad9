# Turns the layout texts of skins/ into a C++ source, so that the module carries its layouts and
# never reads them at run time. Run as: cmake -DOUT=<file.cpp> -DSKINS=<a.xml;b.xml> -P this file.
set(body "")
set(rows "")
set(index 0)
foreach(skin ${SKINS})
  get_filename_component(stem ${skin} NAME_WE)
  file(READ ${skin} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const char text${index}[] = {${bytes}0x00};\n")
  string(APPEND rows "      {\"${stem}\", std::string_view(text${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(source "// Made from skins/*.xml when the module is built; edit the XML files, not this one.
#include <map>

#include \"plugin/skins.h\"

namespace plugin {
namespace {
${body}}  // namespace

std::string_view skinText(std::string_view stem) {
  static const std::map<std::string_view, std::string_view> texts{
${rows}  };
  auto found = texts.find(stem);
  return found == texts.end() ? std::string_view() : found->second;
}

}  // namespace plugin
")
# Rewrite only on a change, so that an unchanged skin folder rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL source)
  file(WRITE ${OUT} "${source}")
endif()
