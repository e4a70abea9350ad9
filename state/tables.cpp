#include "state/tables.h"

namespace plugin {

std::vector<std::string> rutascopiaTable() {
  return {
      // Channel lists.
      "/etc/enigma2/alternatives*,/etc/enigma2/blacklist*,/etc/enigma2/bouquets*,"
      "/etc/enigma2/lamedb*,/etc/tuxbox/virtualKeyboard_recent.conf,/etc/tuxbox/satellites.xml,"
      "/etc/tuxbox/cables.xml,/etc/tuxbox/terrestrial.xml,/etc/enigma2/terrestrial.xml,"
      "/etc/enigma2/userbouquet*,/etc/enigma2/whitelist",
      // Front-display icon folders.
      "/usr/share/enigma2/piconlcd/,/usr/share/enigma2/vfd_icons/",
      // Softcam files.
      "/etc/CCcam.cfg,/etc/CCcam.channelinfo,/etc/CCcam.prio,/etc/CCcam.providers,/usr/camd/,"
      "/usr/bin/CCcam*,/etc/.ActiveCamd,/etc/.CamdReStart.sh,/etc/.CamdStart.sh,"
      "/etc/tuxbox/config/,/etc/tuxbox/conf/oscam-ymod,/etc/tuxbox/conf/,/usr/bin/Oscam*,"
      "/usr/bin/oscam*,/usr/bin/sbox*,/usr/bin/users.sbox,/usr/bin/*.list,/usr/keys/*,"
      "/usr/script/*.sh,/usr/bin/socat,/usr/bin/ncam*,/usr/bin/wicardd*",
      // Settings and system files.
      "/etc/default_gw,/etc/TolvanePlug.ins,/etc/enigma2/settings,/etc/enigma2/timers.xml,"
      "/etc/default/dropbear,/etc/auto.network,/etc/network/interfaces,/etc/wpa_supplicant.conf,"
      "/etc/azBookmarks,/etc/passwd,/etc/passwd-,/etc/shadow,/usr/bin/vbinds,/etc/mhw_Equiv.epg,"
      "/etc/tolvanebkq_*,/etc/MultiQuickButton/,/etc/fstab,/etc/hostname,/etc/host.conf,"
      "/etc/enigma2/automounts.xml,/etc/enigma2/tol_autotimers.xml,/etc/inadyn.conf,"
      "/etc/resolv.conf,/etc/samba/smb-user.conf,/etc/wpa_supplicant.ath0.conf,"
      "/etc/wpa_supplicant.wlan0.conf,/etc/lcd4linux.conf,/etc/enigma2/LCD4linux*.lcd,"
      "/etc/enigma2/emc*.cfg,/etc/init.d/usr_*,/etc/Tolvane*.xml,tolvanev2_*.conf,"
      "/etc/enigmalight.conf,/etc/enigma2/lcd4config,/etc/enigma2/skin_user.xml,"
      "/etc/wifi/*.wifi,"
      "/usr/lib/enigma2/python/Plugins/Extensions/MediaCenter/skins/default/skin*.xml,"
      "/usr/share/enigma2/display/clock_skin/active,/var/lib/zerotier-one/,/etc/rclone.conf,"
      "/usr/bin/enigma2_pre_start.sh,/etc/wireguard/",
      // Parent folders whose plugin and skin subfolders are kept.
      "/usr/lib/enigma2/python/Plugins/SystemPlugins/,/usr/lib/enigma2/python/Plugins/Extensions/,"
      "/usr/share/enigma2/,/usr/share/enigma2/display/",
  };
}

std::string protegidosText() {
  // The front end's standard system and extension plugins, the folders of its data folder that
  // are no skins, the distribution's own plugins and skins, and widespread ones of other origin.
  std::string main =
      "DeviceManager,SoftwareManager,Videomode,VideoTune,VideoEnhancement,VideoClippingSetup,"
      "Hotplug,SkinSelector,LcdSkinSelector,CableScan,FastScan,NetworkWizard,PositionerSetup,"
      "Satfinder,SatelliteEquipmentControl,DiseqcTester,WirelessLan,OSDPositionSetup,OSD3DSetup,"
      "HdmiCEC,CommonInterfaceAssignment,DefaultServicesScanner,TempFanControl,"
      "FrontprocessorUpgrade,AnimationSetup,"
      "MediaPlayer,MediaScanner,PicturePlayer,CutListEditor,DVDBurn,DVDPlayer,GraphMultiEPG,"
      "SocketMMI,FileCommander,StartupToStandby,MovieCut,"
      "display,picon,piconlcd,vfd_icons,skin_default,countries,rc_models,extensions,fonts,po,"
      "hardware,spinner,defaults,"
      "Vornel,TolvanePlug,graviks,Durvel,TolvaneSkin-HD,TolvaneLCD,TolvaneExtras,"
      "OpenWebif,EPGImport,AutoBouquetsMaker,MetrixHD,PLi-HD,";
  std::string appended = "MediaCenter,reloadPlugin,ServiceApp,";
  return main + appended;
}

const std::vector<std::string>& driversUSB() {
  static const std::vector<std::string> drivers = {
      "enigma2-plugin-drivers-atsc-usb-hauppauge",
      "enigma2-plugin-drivers-atsc-950q-usb-hauppauge",
      "enigma2-plugin-drivers-atsc-955q-usb-hauppauge",
      "enigma2-plugin-drivers-dvb-usb-dib0700",
      "enigma2-plugin-drivers-dvb-usb-af9015",
      "enigma2-plugin-drivers-dvb-usb-siano",
      "enigma2-plugin-drivers-dvb-usb-em28xx",
      "enigma2-plugin-drivers-dvb-usb-dw2102",
      "enigma2-plugin-drivers-dvb-usb-as102",
      "enigma2-plugin-drivers-dvb-usb-it913x",
      "enigma2-plugin-drivers-dvb-usb-pctv452e",
      "enigma2-plugin-drivers-dvb-usb-dtt200u",
      "enigma2-plugin-drivers-dvb-usb-af9035",
      "enigma2-plugin-drivers-dvb-usb-a867",
      "enigma2-plugin-drivers-dvb-usb-rtl2832",
      "enigma2-plugin-drivers-dvb-usb-tbs",
      "enigma2-plugin-drivers-dvb-usb-tbs5520",
      "enigma2-plugin-drivers-dvb-usb-opticombo",
      "enigma2-plugin-drivers-ct2-dvb-usb-geniatech-t230",
      "enigma2-plugin-drivers-s2-dvb-usb-s960",
      "enigma2-plugin-drivers-ct2-dvb-usb-t330",
      "enigma2-plugin-drivers-ct2-dvb-usb-pctv292e",
      "enigma2-plugin-drivers-dvb-usb-dvbsky-classic",
      "enigma2-plugin-drivers-dvb-usb-turbo",
      "enigma2-plugin-drivers-dvb-edicombo",
  };
  return drivers;
}

}  // namespace plugin
