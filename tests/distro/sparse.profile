# A small-interface tolboxhd, new image 7.3 build 001, without the online flashing module and
# without the menu plugin's sub-plugins, whose feed never answers a refresh.
boxtype tolboxhd
model Tolvane TB-HD [2002]
image 7.3 001
hd no
partition hdd block
package enigma2-plugin-extensions-weather 2.0 feed
fault update hang
leave-out Plugins/SystemPlugins/SoftwareManager/Flash_online.so
leave-out Plugins/Extensions/Vornel/vrnPlugins
