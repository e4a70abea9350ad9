#include "frontend/Picon.h"

std::vector<std::string> searchPaths{
    "/usr/share/enigma2/picon/",
    "/media/hdd/picon/",
    "/media/usb/picon/",
    "/picon/",
};
