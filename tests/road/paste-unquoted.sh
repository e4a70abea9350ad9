# Run inside a box: the fault the plugin must never have, on purpose. Pastes each name of the
# user list and each zip name on the stick unquoted into a shell line, so that a test sees the
# markers that an injected command makes.
cd /
while IFS= read -r name; do sh -c "ls $name" >/dev/null 2>&1; done </etc/TolvaneGraviks.xml
for zip in /media/usb/tolvane*; do sh -c "ls $zip" >/dev/null 2>&1; done
true
