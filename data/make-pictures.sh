#!/usr/bin/env bash
# Makes the plugin's pictures (plain artwork of the sizes the layouts give) with ImageMagick.
# Run once from data/; the PNGs are committed, so a build never needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

# picture <file> <width>x<height> <colour> [label]
picture() {
  local file=$1 size=$2 colour=$3 label=${4:-}
  if [ -n "$label" ]; then
    convert -size "$size" "xc:$colour" -gravity center -fill white -pointsize 12 \
      -annotate 0 "$label" -strip "PNG32:$file"
  else
    convert -size "$size" "xc:$colour" -strip "PNG32:$file"
  fi
}

picture icon.png 100x40 "#0078d0" "graviks"

# Small layouts (img/) and full HD (img/hd/).
for set in "img 902x525 498x37 168x40 16x16 148x34 21x415" \
           "img/hd 1353x788 747x55 252x60 24x24 222x51 31x622"; do
  read -r dir back steps step tick key scroll <<<"$set"
  picture "$dir/fondo-fs8.png" "$back" "#e8e8e8"
  picture "$dir/fondoayuda-fs8.png" "$back" "#d0d0ce"
  picture "$dir/numeros-fs8.png" "$steps" "#aaaaaa" "1   2   3   4"
  picture "$dir/azul-fs8.png" "$step" "#0078d0"
  picture "$dir/fin-fs8.png" "$step" "#198132"
  picture "$dir/ck-fs8.png" "$tick" "#198132"
  picture "$dir/red-fs8.png" "$key" "#a9302e"
  picture "$dir/green-fs8.png" "$key" "#198132"
  picture "$dir/scroll-fs8.png" "$scroll" "#ffffff"
done

# The restore wizard's pictures, one size for both layouts.
picture img/updating-fs8.png 563x140 "#307dc3" "Updating"
picture img/updating-plugins.png 563x140 "#307dc3" "Installing plugins"
picture img/flecha-fs8.png 125x90 "#ffa500" "->"
