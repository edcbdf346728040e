# Turns the drawn levels of levels.txt into a level document with "moves":0 and an empty
# "solution" (build-levels.sh fills both from the solver). One record a line.
#
# Source lines ("# " starts a comment; a board row may begin with the wall "#."):
#   world W                  the world of the levels that follow (0..2)
#   level TEXT               starts the next level; TEXT is its idea (for the README)
#   mech TEXT                its mechanics (for the README)
#   looks T T T T            item types (0..7) of the fruits a b c d
#   floor low|high           floor variant of every tile (bit 7 of the first number); low by default
#   place 0xRC               "firsttile"; by default the board is centred on the floor map
#   walls I I ...            decoration indices marking the wall tiles, used in turn
#   scene NAME [mirror]      scenery laid around the board from the world's presets below
#   free X Y I, bottom X Y I one decoration by hand (layout pixels, template index)
#   a. .. #.                 a board row: two letters a tile, the piece then the floor, as the tool draws
#
# Pieces: a b c d fruits (codes 3..6), o stone, # wall, H hedgehog, R U L D anteaters, . nothing.
# Floors: . plain, ~ mud, > ^ < v arrows.

function fail(message) {
  printf "levels.txt:%d: %s\n", FNR, message > "/dev/stderr"
  failed = 1
  exit 1
}

function size_table(world, text,    parts, n, i, f) {
  n = split(text, parts, " ")
  for (i = 1; i <= n; i++) {
    split(parts[i], f, ":")
    itemW[world, f[1]] = f[2] + 0
    itemH[world, f[1]] = f[3] + 0
    itemList[world, f[1]] = f[4]
  }
}

BEGIN {
  # index:width:height:list, in layout pixels as the pictures are drawn (F standing, B flat,
  # W wall marker); the names are those of content/art/world<w>/.
  size_table(0, "7:100:86:W 8:210:290:F 9:150:210:F 10:120:62:B 11:84:68:F 12:92:72:W 13:80:62:F  " \
                "14:190:82:F 15:94:80:W 16:96:50:B 17:184:72:W 18:96:150:F 19:200:112:B  " \
                "20:90:56:B")
  size_table(1, "7:60:190:F 8:170:90:F 9:96:90:W 10:100:96:W 11:80:96:W 12:150:230:F 13:90:50:B  " \
                "14:230:250:F 15:150:390:F 16:170:190:F 17:60:100:F 18:100:100:W 19:56:76:F  " \
                "20:150:70:B")
  size_table(2, "7:240:300:F 8:96:80:W 9:60:50:B 10:70:70:B 11:90:82:F 12:184:72:W 13:150:390:F  " \
                "14:210:232:F 15:100:100:W 16:60:180:F 17:230:110:F 18:84:92:W 19:80:58:F  " \
                "20:190:100:B")
  # Layout y where each background's ground begins (grass, pavement, sand).
  groundTop[0] = 190; groundTop[1] = 240; groundTop[2] = 390
  defaultWalls[0] = "7 15"; defaultWalls[1] = "10 9 18 11"; defaultWalls[2] = "15 18"
  pairWall[0] = 17; pairWall[2] = 12

  # Scenery presets: slot:index. A slot is a column (LO/LI outer/inner left margin, RI/RO right
  # margin, TL/TC/TR the band above the board, BL/BC/BR the band below) and, in the margins, a
  # height (t top, m middle, b bottom of the board's side).
  preset[0, "grove"]   = "LI-b:8 RI-b:9 LO-t:11 RO-t:18 LO-b:16 RO-b:10 TL:13 BR:20"
  preset[0, "pond"]    = "LI-m:19 LO-b:13 RI-b:8 RO-t:11 TC:16 LI-t:18 BL:10"
  preset[0, "orchard"] = "LI-b:9 LO-t:9 RI-b:9 RO-m:11 TR:13 LO-b:20 BC:16 RI-t:10"
  preset[0, "fence"]   = "LI-b:14 LI-t:8 RI-m:18 RO-b:19 RO-t:11 TL:16 BR:13"
  preset[0, "meadow"]  = "LO-b:8 RI-m:18 RO-b:9 LI-t:13 TR:16 BL:20 RO-t:11"
  preset[0, "flowers"] = "LI-b:18 LO-m:9 RI-b:19 RO-t:13 BL:10 TC:11 RI-t:16"
  preset[1, "street"]  = "LI-b:14 RI-b:16 LO-t:7 RO-t:17 TC:19 BL:20 RO-b:13"
  preset[1, "tower"]   = "RI-b:15 LI-b:12 LO-t:7 RO-b:19 TL:17 BR:13 LO-b:20"
  preset[1, "square"]  = "LI-b:16 RI-b:14 LO-t:12 RO-t:7 TR:19 BC:20 LI-t:8"
  preset[1, "park"]    = "LI-b:12 RI-m:8 RO-b:12 LO-t:17 TC:7 BL:13 RI-t:19"
  preset[1, "lamps"]   = "LI-b:7 RI-b:16 LO-b:14 RO-t:7 TL:19 BR:20 RI-t:17"
  preset[1, "corner"]  = "LO-b:15 LI-m:17 RI-b:14 RO-t:19 BC:13 TR:7 LI-t:19"
  # The night shore's band above the board is sea and sky, so its presets keep to the sand.
  preset[2, "beach"]   = "LI-b:7 RI-b:14 LO-t:16 RO-t:11 RI-t:19 LO-b:19 BR:10 BL:9"
  preset[2, "light"]   = "RI-b:13 LI-b:17 LO-t:16 RO-b:19 LI-t:11 BL:9 RI-t:10"
  preset[2, "pools"]   = "LI-m:20 RI-b:7 LO-b:11 RO-t:16 LI-t:19 BC:10 LO-t:9"
  preset[2, "harbour"] = "LI-b:14 RI-b:17 RO-t:13 LO-t:16 RI-t:19 BL:11 LI-t:10"
  preset[2, "dunes"]   = "LI-b:16 LO-m:7 RI-b:17 RO-t:11 BL:10 BR:9 RI-t:19 RO-b:11"
  preset[2, "camp"]    = "LO-b:14 RI-b:7 LI-t:19 RO-b:16 BC:20 LO-t:11 RI-t:10"
  count = 0
  world = 0
}

function flush(    fields, c, r, tile, p, f, first, second, top, bottom, item, t, x, y, w, h,
                   wallList, nWalls, wallNext, pairTurn, firsttile, side) {
  if (!pending) return
  pending = 0
  h = rows
  if (h == 0) fail("level " (count - 1) " has no board")
  w = width
  if (w > 8 || h > 6) fail("level " (count - 1) " is larger than 8 x 6")
  firsttile = place != "" ? place : ((int((6 - h) / 2) + 1) * 16 + int((8 - w) / 2) + 1)
  # The floor tiles' front faces hang 32 pixels below the last row, so the drawn board ends there.
  boardL = 640 - 47 * w; boardR = 640 + 47 * w; boardT = 460 - 47 * h; boardB = 460 + 47 * h + 32
  nBottom = 0; nFree = 0; nBoxes = 0
  nWalls = split(walls != "" ? walls : defaultWalls[world], wallList, " ")
  wallNext = 0; pairTurn = 0
  delete pairedWall
  boardText = ""
  for (r = 0; r < h; r++) {
    for (c = 0; c < w; c++) {
      tile = cell[r, c]
      p = substr(tile, 1, 1); f = substr(tile, 2, 1)
      top = index(".#oabcdHRULD", p) - 1
      bottom = index(".~>^<v", f) - 1
      if (top < 0 || bottom < 0) fail("level " (count - 1) ": unknown tile \"" tile "\"")
      item = 0
      if (top == 2) item = 14
      else if (top >= 3 && top <= 6) {
        t = looks[top - 3]
        if (t == "") fail("level " (count - 1) ": no look for fruit " p)
        item = t + 1
      } else if (top >= 7) item = top + 2
      first = (variant == "high" ? 0 : 128) + item
      second = bottom * 16 + top
      boardText = boardText (boardText == "" ? "" : ",") first "," second
      x = 640 - 47 * w + 94 * c + 47
      y = 507 - 47 * h + 94 * r
      if (bottom >= 1) addItem("bottom", x, y, 20 + bottom)
      if (top == 1) {
        # Two walls side by side in a row share one long marker (a log, driftwood) where the
        # world has one; the second of them then needs none.
        if (pairedWall[r, c]) { }
        else if ((world in pairWall) && c + 1 < w && substr(cell[r, c + 1], 1, 1) == "#" && pairTurn++ % 2 == 0) {
          addItem("free", x + 47, y + 38, pairWall[world]); pairedWall[r, c + 1] = 1
        }
        else addItem("free", x, y + 38, wallList[wallNext++ % nWalls + 1])
      }
    }
  }
  for (k = 1; k <= nHand; k++) {
    split(hand[k], fields, " ")
    placeScenery(fields[1], fields[2] + 0, fields[3] + 0, fields[4] + 0, 1)
  }
  if (scene != "") {
    if (!((world, scene) in preset)) fail("level " (count - 1) ": no scene \"" scene "\" in world " world)
    layPreset(preset[world, scene], mirror)
  }
  printf "%s{\"dimx\":%d,\"dimy\":%d,\"firsttile\":%d,\"board\":[%s],\"moves\":0,\"solution\":[]," \
         "\"bottomitems\":[%s],\"freeitems\":[%s]}", (count > 1 ? ",\n" : ""), w, h, firsttile, boardText,
         bottomText, freeText
}

function addItem(list, x, y, i) {
  if (list == "bottom") { bottomText = bottomText (nBottom++ ? "," : "") x "," y "," i }
  else { freeText = freeText (nFree++ ? "," : "") x "," y "," i }
}

# The picture's rectangle in layout pixels: standing pictures hang above their foot, flat ones
# are centred on their point.
function box(list, x, y, i) {
  bw = itemW[world, i]; bh = itemH[world, i]
  bx0 = x - bw / 2; bx1 = x + bw / 2
  if (list == "free") { by0 = y - bh; by1 = y } else { by0 = y - bh / 2; by1 = y + bh / 2 }
}

function placeScenery(list, x, y, i, byHand,    k) {
  if (!((world, i) in itemW)) fail("level " (count - 1) ": no decoration " i " in world " world)
  if (itemList[world, i] == "W") fail("level " (count - 1) ": decoration " i " marks walls, not scenery")
  if ((list == "bottom") != (itemList[world, i] == "B")) fail("level " (count - 1) ": decoration " i " belongs in the other list")
  box(list, x, y, i)
  reason = ""
  if (bx0 < 4 || bx1 > 1276 || by0 < 36 || by1 > 798) reason = "leaves the screen"
  else if (bx1 > boardL - 6 && bx0 < boardR + 6 && by1 > boardT - 6 && by0 < boardB + 6) reason = "covers the board"
  else for (k = 1; k <= nBoxes; k++) {
    if (boxList[k] == list && bx1 > ox0[k] && bx0 < ox1[k] && by1 > oy0[k] && by0 < oy1[k]) { reason = "overlaps other scenery"; break }
  }
  if (reason != "") {
    if (byHand) fail("level " (count - 1) ": decoration " i " at " x "," y " " reason)
    printf "level %d: scenery %d dropped (%s)\n", count - 1, i, reason > "/dev/stderr"
    return
  }
  nBoxes++; boxList[nBoxes] = list; ox0[nBoxes] = bx0; ox1[nBoxes] = bx1; oy0[nBoxes] = by0; oy1[nBoxes] = by1
  addItem(list, int(x), int(y), i)
}

function layPreset(text, mirrored,    parts, n, k, f, slot, i, list, x, y, bw, bh, column, height) {
  n = split(text, parts, " ")
  for (k = 1; k <= n; k++) {
    split(parts[k], f, ":")
    slot = f[1]; i = f[2] + 0
    list = itemList[world, i] == "B" ? "bottom" : "free"
    bw = itemW[world, i]; bh = itemH[world, i]
    column = substr(slot, 1, 2); height = substr(slot, 4, 1)
    if (mirrored) {
      if (substr(column, 1, 1) == "L") column = "R" substr(column, 2, 1)
      else if (substr(column, 1, 1) == "R") column = "L" substr(column, 2, 1)
      else if (column == "TL") column = "TR"
      else if (column == "TR") column = "TL"
      else if (column == "BL") column = "BR"
      else if (column == "BR") column = "BL"
    }
    # The inner margin columns hug the board, but give way to the screen edge in narrow margins.
    if (column == "LI") { x = boardL - 24 - bw / 2; if (x < bw / 2 + 6) x = bw / 2 + 6 }
    else if (column == "LO") x = 16 + bw / 2 + (boardL > 420 ? (boardL - 420) / 2 : 0)
    else if (column == "RI") { x = boardR + 24 + bw / 2; if (x > 1274 - bw / 2) x = 1274 - bw / 2 }
    else if (column == "RO") x = 1264 - bw / 2 - (boardR < 860 ? (860 - boardR) / 2 : 0)
    else if (column == "TL" || column == "BL") x = boardL + bw / 2 + 20
    else if (column == "TC" || column == "BC") x = 640
    else x = boardR - bw / 2 - 20
    if (substr(column, 1, 1) == "T") y = boardT - 12
    else if (substr(column, 1, 1) == "B") y = boardB + 10 + bh
    else if (height == "t") y = boardT + bh
    else if (height == "m") y = (boardT + boardB - 32) / 2 + bh / 2
    else y = boardB - 32
    # Nothing stands in the sky: a foot (or a flat picture's lower edge) stays on the ground.
    if (y < groundTop[world]) y = groundTop[world]
    # A flat picture is placed by its centre.
    if (list == "bottom") y -= bh / 2
    placeScenery(list, x, y, i, 0)
  }
}

/^[ \t]*(#([ \t]|$)|$)/ { next }

$1 == "world" { flush(); world = $2 + 0; next }
$1 == "level" {
  flush()
  count++
  pending = 1
  rows = 0; width = 0; variant = "low"; place = ""; walls = ""; scene = ""; mirror = 0; nHand = 0
  delete looks; delete cell
  bottomText = ""; freeText = ""
  next
}
$1 == "mech" { next }
$1 == "looks" { for (k = 2; k <= NF; k++) looks[k - 2] = $k + 0; next }
$1 == "floor" { variant = $2; next }
$1 == "place" { place = strtonum_hex($2); next }
$1 == "walls" { walls = ""; for (k = 2; k <= NF; k++) walls = walls " " $k; next }
$1 == "scene" { scene = $2; mirror = ($3 == "mirror"); next }
$1 == "free" || $1 == "bottom" { hand[++nHand] = $1 " " $2 " " $3 " " $4; next }
{
  for (k = 1; k <= NF; k++) {
    if (length($k) != 2) fail("not a board row, nor a known line: " $0)
    cell[rows, k - 1] = $k
  }
  if (rows > 0 && NF != width) fail("board rows of different widths")
  width = NF
  rows++
  next
}

function strtonum_hex(text,    digits, value, k) {
  text = tolower(text)
  if (substr(text, 1, 2) != "0x") return text + 0
  digits = "0123456789abcdef"; value = 0
  for (k = 3; k <= length(text); k++) value = value * 16 + index(digits, substr(text, k, 1)) - 1
  return value
}

BEGIN { printf "{\"levels\":[\n" }
END {
  if (failed) exit 1
  flush()
  printf "\n]}\n"
}
