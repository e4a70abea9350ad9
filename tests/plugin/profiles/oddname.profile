# A receiver whose only disk is mounted under a name with a quote, a backslash and a double
# quote: the path note and the archive search take it as it is.
boxtype tolbox4k
model Tolvane TB-4K UHD [4001]
image 7.1 004
hd yes
partition it's\a"b block
