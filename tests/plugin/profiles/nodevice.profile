# A receiver with the small interface and nothing mounted under /media/.
boxtype tolboxhd
model Tolvane TB-HD [2002]
image 7.1 004
hd no
