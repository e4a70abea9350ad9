#include "state/state.h"

#include "state/tables.h"

namespace plugin {

std::string lang;
std::string lenguaje;
std::string glenguaje;
std::string excluidosFW;

std::string mediapath;
std::string backuppath;
std::string backupfile;
bool selectdevice = false;

bool net = false;
int mont = 0;
bool verde = true;
std::string imagePath;
std::string flashPath;

std::unique_ptr<ConfigSelection> selusbs;

ConfigYesNo copychannels(true);
ConfigYesNo copyfiles(true);
ConfigYesNo copycam(true);
ConfigYesNo copysettings(true);
ConfigYesNo copyplugins(false);
ConfigYesNo copyxml(false);

std::vector<std::string> rutascopia;
std::string protegidos;

std::function<std::string(bool)> tipoModelo;

void resetState(const std::string& boxType) {
  excluidosFW = "7.2.001";
  mediapath = "/media/hdd/";
  backuppath = mediapath + "backup/";
  backupfile = "tolvanebackup_" + boxType + ".tar.gz";
  selectdevice = false;

  // Written before they are read (the partition scan, the page builder, the checks before online
  // flashing); given plain values here so that a second load in one process starts clean.
  net = false;
  mont = 0;
  verde = true;
  imagePath.clear();
  flashPath.clear();
  selusbs.reset();

  // The options are loose elements: a load makes them new, whatever the user chose before.
  copychannels = ConfigYesNo(true);
  copyfiles = ConfigYesNo(true);
  copycam = ConfigYesNo(true);
  copysettings = ConfigYesNo(true);
  copyplugins = ConfigYesNo(false);
  copyxml = ConfigYesNo(false);

  rutascopia = rutascopiaTable();
  protegidos = protegidosText();
}

}  // namespace plugin
