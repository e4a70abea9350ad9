# A receiver for the front end's package and network services on the box's own programs.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
partition hdd block
package enigma2-plugin-extensions-foo 1.0 feed
package enigma2-plugin-extensions-broken 1.0 feed
package enigma2-plugin-extensions-stuck 1.0 feed
fault install enigma2-plugin-extensions-broken fail
fault install enigma2-plugin-extensions-stuck hang
network reports-after 2000
