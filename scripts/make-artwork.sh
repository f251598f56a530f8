#!/usr/bin/env bash
# Draws the program's own artwork (toolbar icons, button faces, background pictures)
# into resources/Resources. Run by hand when the artwork changes; needs ImageMagick
# and the DejaVu fonts. The results are committed.
set -euo pipefail
cd "$(dirname "$0")/../resources/Resources"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

tile() {  # name glyph colour [selected]
  local name=$1 glyph=$2 colour=$3 selected=${4:-}
  local bg="#f4f6f8" fg=$colour border="#c9d1d9"
  if [ -n "$selected" ]; then bg=$colour; fg="#ffffff"; border=$colour; fi
  convert -size 48x48 xc:none -fill "$bg" -stroke "$border" -strokewidth 1 \
    -draw "roundrectangle 1,1,46,46,9,9" -font "$FONT" -pointsize 26 -fill "$fg" -stroke none \
    -gravity center -annotate +0+1 "$glyph" "PNG32:$name.png"
}

# Main toolbar: one plain and one selected picture per page, plain only for quit.
while read -r name glyph colour; do
  tile "Toolbar$name" "$glyph" "$colour"
  [ "$name" = Quit ] || tile "Toolbar${name}Selected" "$glyph" "$colour" selected
done <<'LIST'
Start ⌂ #2f6fb3
NewLetter ✉ #2f6fb3
Users ☺ #2f6fb3
Lists ☰ #2f6fb3
Languages ⚑ #2f6fb3
Templates ▤ #2f6fb3
Scheduler ◷ #2f6fb3
Archive ▣ #2f6fb3
DataExchange ⇅ #2f6fb3
Quit ✕ #b33a2f
LIST

# HTML editor toolbar.
while read -r name glyph; do tile "ToolbarHTMLEditor$name" "$glyph" "#3b7d4f"; done <<'LIST'
NewPage ✚
PageSettings ⚙
Elements ☷
Headline H
ContentElement ¶
Picture ▨
PictureGallery ▦
Hyperlink ↗
Separator ↕
HTMLElement <>
Form ✎
LIST

small() {  # name glyph size
  convert -size "$3" xc:none -fill "#f4f6f8" -stroke "#9aa5b1" -draw "roundrectangle 0,0,$(( ${3%x*} - 1 )),$(( ${3#*x} - 1 )),4,4" \
    -font "$BOLD" -pointsize 13 -fill "#2b3440" -stroke none -gravity center -annotate +0+0 "$2" "PNG32:$1.png"
}
while read -r name glyph; do small "$name" "$glyph" 24x24; done <<'LIST'
ButtonTextStyleNormal N
ButtonTextStyleBold B
ButtonTextStyleItalic I
ButtonTextStyleUnderline U
ButtonTextColour A
ButtonClearTextColour ⌫
ButtonTab ⇥
ButtonPlus +
ButtonMinus −
ButtonSendMailing ➤
ButtonServerCheck ✓
ArrowUp ▲
ArrowDown ▼
ButtonClone ❐
ButtonEditElement ✎
ButtonRedo ↻
LIST

# Start page pictures.
while read -r name glyph colour; do
  convert -size 64x64 xc:none -fill "$colour" -draw "roundrectangle 2,2,61,61,12,12" -font "$FONT" -pointsize 34 \
    -fill white -gravity center -annotate +0+2 "$glyph" "PNG32:$name.png"
done <<'LIST'
CreateMailing ✉ #2f6fb3
UserProfiles ☺ #3b7d4f
Templates ▤ #8a5a9e
StartRemoteManagement ⇄ #c07a22
LIST

# Background artwork.
art() {  # file size glyph colour
  convert -size "$2" xc:none -fill "$4" -font "$FONT" -pointsize $(( ${2#*x} * 2 / 3 )) -gravity center \
    -annotate +0+0 "$3" "PNG32:$1.png"
}
art "Ondr Logo 1" 200x80 "✉ Ondrelo" "#2f6fb3"
convert -size 200x80 xc:none -font "$BOLD" -pointsize 30 -fill "#2f6fb3" -gravity center -annotate +0+0 "✉ Ondrelo" "PNG32:Ondr Logo 1.png"
art ServerCloud 120x90 "☁" "#7fa7d6"
art SingleZint_PellwynMedium_151x152 151x152 "✕" "#c9d1d9"
art ZintGlobe_PellwynMedium_339x252 339x252 "◎" "#c9d1d9"
art ExclamationMark_PellwynMedium_96x174 96x174 "!" "#e0a030"
art XFrame_PellwynMedium_208x183 208x183 "✖" "#d06050"

# Button faces: Button_<kind>_<w>x<h>.
face() {  # kind size from to
  local w=${2%x*} h=${2#*x}
  convert -size "${w}x${h}" xc:none \( -size "${w}x${h}" gradient:"$3"-"$4" \) \
    \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0,$((w-1)),$((h-1)),5,5" \) \
    -delete 0 -compose CopyOpacity -composite "PNG32:Button_${1}_${2}.png"
}
while read -r kind size from to; do face "$kind" "$size" "$from" "$to"; done <<'LIST'
Action 138x20 #5b9bd5 #2f6fb3
Action 198x20 #5b9bd5 #2f6fb3
Cancel 98x18 #f0f0f0 #d5d9de
Cancel 118x20 #f0f0f0 #d5d9de
Cancel 131x20 #f0f0f0 #d5d9de
Cancel 138x20 #f0f0f0 #d5d9de
Choice 98x18 #e8eef5 #c8d5e3
Choice 138x20 #e8eef5 #c8d5e3
Choice 198x20 #e8eef5 #c8d5e3
Choice 258x20 #e8eef5 #c8d5e3
Choice 265x20 #e8eef5 #c8d5e3
Choice 410x20 #e8eef5 #c8d5e3
Choice1 131x20 #6fb36f #3b7d4f
Choice1 265x20 #6fb36f #3b7d4f
Choice2 131x20 #f0f0f0 #d5d9de
Choice3 131x20 #e8eef5 #c8d5e3
General 98x18 #f0f0f0 #d5d9de
General 138x20 #f0f0f0 #d5d9de
General 158x20 #f0f0f0 #d5d9de
QuitApp 138x20 #e07a6f #b33a2f
QuitApp 258x20 #e07a6f #b33a2f
QuitApp 348x20 #e07a6f #b33a2f
Globe 238x20 #e8eef5 #c8d5e3
Globe 288x20 #e8eef5 #c8d5e3
Zint 238x20 #e8eef5 #c8d5e3
Zint 288x20 #e8eef5 #c8d5e3
QuestionExclamationMark 238x20 #e8eef5 #c8d5e3
Print 138x20 #f0f0f0 #d5d9de
ThreeDots 28x20 #f0f0f0 #d5d9de
XWithinFrame 28x20 #f0f0f0 #d5d9de
TasksMenu 138x20 #f0f0f0 #d5d9de
Search 108x20 #f0f0f0 #d5d9de
CopyToClipboard 198x20 #e8eef5 #c8d5e3
InsertIntoText 198x20 #e8eef5 #c8d5e3
Login 258x20 #5b9bd5 #2f6fb3
LIST

# Faces of buttons without a caption carry their symbol in the middle.
symbol() {  # face glyph colour
  convert "$1.png" -font "$BOLD" -pointsize 14 -fill "$3" -gravity center -annotate +0+0 "$2" "PNG32:$1.png"
}
symbol Button_ThreeDots_28x20 "…" "#2b3440"
symbol Button_XWithinFrame_28x20 "✕" "#b33a2f"
