#pragma once
// The screens' layouts, full HD or small, with their title and picture folder filled in. The
// module start-up chooses them once, with the menu plugin's esHD().

#include <string>
#include <string_view>

namespace plugin {

std::string graviksLayout(bool hd);
std::string graviksAyudaLayout(bool hd);
std::string getDevicesLayout(bool hd);
std::string FirstUpdateLayout(bool hd);

// `value` made safe for an XML attribute or text: & < > " ' as entities.
std::string xmlEscape(std::string_view value);

// A layout text with its "%s" (the title) filled, then every "imagenestmp/" replaced by
// `pictureFolder`. Both are XML-escaped on the way in, so that a translated title holding "&" or
// a quote cannot break the screen.
std::string fillLayout(std::string_view text, const std::string& title,
                       const std::string& pictureFolder);

// The picture folder of the layouts: the front end's plugin folder + "Extensions/graviks/img/".
std::string pictureFolder();

}  // namespace plugin
