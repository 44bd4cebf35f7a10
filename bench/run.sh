#!/usr/bin/env bash
# Whole-process timings of tolvani-bench beside ImageMagick on the same
# inputs and outputs, then tolvani-bench's treatment time inside one
# long-running process, then the resident memory over repeated hang / frame /
# delete cycles on the wall (tolvani-bench-memoire, when built).
# Usage: bench/run.sh [build folder] (default: build).
# RUNS=n sets the number of runs of each command (default 9); CYCLES=n the
# number of wall cycles (default 50); SEULEMENT=appareil runs only the camera
# photo's lines.
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
banc="$construction/tolvani-bench"
runs=${RUNS:-9}
im=/usr/bin/convert
[ -x "$banc" ] || { echo "build tolvani-bench first: ninja -C $construction tolvani-bench" >&2; exit 1; }
[ -x "$im" ] || im=$(command -v convert)

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
# A scratch home: the treatments write their journal and strips in ~/.tolvani.
export HOME="$travail/home"
mkdir -p "$HOME/.tolvani"
cd "$travail"

# ---- inputs ----
# Photo-like: smooth colour fields of three Perlin noises plus fine grain.
photo() { # WIDTH HEIGHT OUT
    vips perlin r.v "$1" "$2" --cell-size 300 --uchar --seed 1
    vips perlin g.v "$1" "$2" --cell-size 200 --uchar --seed 7
    vips perlin b.v "$1" "$2" --cell-size 500 --uchar --seed 3
    vips bandjoin "r.v g.v b.v" rgb.v
    vips gaussnoise n.v "$1" "$2" --sigma 6 --mean 0
    vips add rgb.v n.v s.v
    vips cast s.v "$3" uchar
    rm -f r.v g.v b.v rgb.v n.v s.v
}
if [ "${SEULEMENT:-}" != appareil ]; then
    photo 4000 3000 p.v && vips copy p.v photo_4000x3000.jpg[Q=90] && rm p.v
    photo 6000 4000 p.v
    vips perlin a.v 6000 4000 --cell-size 800 --uchar --seed 5
    vips bandjoin "p.v a.v" pa.v && vips copy pa.v alpha_6000x4000.png && rm p.v a.v pa.v
    photo 2520 720 m.v && vips copy m.v mur_001_reflet.png && rm m.v
    # The working image as the program leaves it: our own shrink of the photo.
    "$banc" shrink photo_4000x3000.jpg 950 oeuvre_950.png 2>/dev/null
    vips black minuscule.png 1 1
fi

# A 50-megapixel camera photo (8660 x 5773), twice with the same pixels and the
# same encoder: plain (no profile, orientation 1), and as cameras write it, with
# an Adobe RGB (1998) profile and orientation 6 (a portrait shot, stored on its side).
srgb_icc=/usr/share/color/icc/ghostscript/srgb.icc
a98_icc=/usr/share/color/icc/ghostscript/a98.icc
photos_appareil() {
    photo 8660 5773 p.v && vips copy p.v base_50mp.jpg[Q=95] && rm p.v
    "$im" base_50mp.jpg -quality 90 -sampling-factor 2x2 appareil_nu.jpg
    "$im" base_50mp.jpg -profile "$a98_icc" -orient RightTop -quality 90 -sampling-factor 2x2 appareil.jpg
    rm base_50mp.jpg
}

# ---- timing ----
maintenant() { date +%s%N; }
mediane() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# une_fois FILE COMMAND...: one timed run, its wall time in ms appended to FILE.
une_fois() {
    local fichier=$1; shift
    local t0 t1
    t0=$(maintenant)
    "$@" >/dev/null 2>"$travail/err" || { echo "FAILED: $*" >&2; cat "$travail/err" >&2; exit 1; }
    t1=$(maintenant)
    echo $(( (t1 - t0) / 1000 )) | awk '{print $1 / 1000}' >>"$fichier"
}

taille() { vipsheader "$1" | sed 's/^[^:]*: \([0-9]*x[0-9]*\).*/\1/'; }
octets() { stat -c %s "$1"; }

# ligne LABEL OUT_OURS OUT_IM: ours and ImageMagick's commands (cmd_nous, cmd_im)
# alternate run by run, so that both see the same load; one warm-up each. Our
# medians stay in derniere_nous and dernier_chaud for the lines that compare two rows.
ligne() {
    rm -f nous.t im.t
    "${cmd_nous[@]}" >/dev/null 2>&1
    "${cmd_im[@]}" >/dev/null 2>&1
    for _ in $(seq "$runs"); do
        une_fois nous.t "${cmd_nous[@]}"
        une_fois im.t "${cmd_im[@]}"
    done
    local nous imk chaud
    nous=$(mediane <nous.t)
    imk=$(mediane <im.t)
    chaud=$("$banc" -r 21 "${cmd_nous[@]:1}" 2>&1 >/dev/null | sed -n 's/.*warm_median_ms=\([0-9.]*\).*/\1/p')
    derniere_nous=$nous
    dernier_chaud=$chaud
    printf '| %s | %.0f | %.0f | %.1f× | %s | %s, %s B | %s, %s B |\n' "$1" "$nous" "$imk" \
        "$(awk -v a="$imk" -v b="$nous" 'BEGIN {print a / b}')" "$chaud" "$(taille "$2")" "$(octets "$2")" \
        "$(taille "$3")" "$(octets "$3")"
}

# ---- the camera photo: profile and orientation on the small image ----
# The shrink of the 50-megapixel camera JPEG to 950 beside the same picture
# without profile or orientation (goal: at most 1.2 times its time) and beside
# ImageMagick turning it upright and converting it to sRGB (goal: 4 times faster).
appareil() {
    photos_appareil
    echo "# Camera photo, 50 megapixels, Adobe RGB profile, orientation 6"
    echo
    echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC'); load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "- machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
    echo "- inputs: $(taille appareil.jpg) with profile and orientation 6, $(octets appareil.jpg) B;" \
         "$(taille appareil_nu.jpg) plain, $(octets appareil_nu.jpg) B"
    echo
    echo "| work | tolvani-bench process | ImageMagick process | ratio | tolvani-bench warm | ours | ImageMagick |"
    echo "|---|---|---|---|---|---|---|"
    cmd_nous=("$banc" shrink appareil_nu.jpg 950 n_appareil_nu.png)
    cmd_im=("$im" appareil_nu.jpg -filter Lanczos -resize 950x950 i_appareil_nu.png)
    ligne "shrink the plain 50 MP JPEG to 950" n_appareil_nu.png i_appareil_nu.png
    local nu=$derniere_nous nu_chaud=$dernier_chaud
    cmd_nous=("$banc" shrink appareil.jpg 950 n_appareil.png)
    cmd_im=("$im" appareil.jpg -auto-orient -profile "$srgb_icc" -filter Lanczos -resize 950x950 i_appareil.png)
    ligne "shrink the camera JPEG (profile, orientation 6) to 950" n_appareil.png i_appareil.png
    echo
    echo "Camera photo against the plain one: $(awk -v a="$derniere_nous" -v b="$nu" 'BEGIN {printf "%.2f", a / b}')×" \
         "(process), $(awk -v a="$dernier_chaud" -v b="$nu_chaud" 'BEGIN {printf "%.2f", a / b}')× (warm);" \
         "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
}
if [ "${SEULEMENT:-}" = appareil ]; then
    appareil
    exit 0
fi

echo "# tolvani-bench against ImageMagick"
echo
echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC'); load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "- machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo)"
echo "- libvips $(vips --version | sed 's/vips-//'), $("$im" -version | head -1 | sed 's/^Version: //; s/ https.*//')"
echo "- process columns: median wall time in ms of $runs whole processes (fork to exit), ours and"
echo "  ImageMagick's alternating; warm: median of tolvani-bench -r 21 (runs 2 to 21 inside one process,"
echo "  as in the long-running program)"
echo
echo "| work | tolvani-bench process | ImageMagick process | ratio | tolvani-bench warm | ours | ImageMagick |"
echo "|---|---|---|---|---|---|---|"

cmd_nous=("$banc" shrink photo_4000x3000.jpg 950 n_shrink_jpg.png)
cmd_im=("$im" photo_4000x3000.jpg -filter Lanczos -resize 950x950 i_shrink_jpg.png)
ligne "shrink 4000×3000 JPEG to 950, PNG" n_shrink_jpg.png i_shrink_jpg.png

cmd_im=("$im" photo_4000x3000.jpg -filter Lanczos -resize 950x950 -define png:compression-level=0 \
        -define png:compression-filter=0 i_shrink_jpg_0.png)
ligne "same, ImageMagick's PNG stored as ours (deflate level 0)" n_shrink_jpg.png i_shrink_jpg_0.png

cmd_nous=("$banc" shrink alpha_6000x4000.png 950 n_shrink_png.png)
cmd_im=("$im" alpha_6000x4000.png -filter Lanczos -resize 950x950 i_shrink_png.png)
ligne "shrink 6000×4000 PNG with alpha to 950" n_shrink_png.png i_shrink_png.png

cmd_nous=("$banc" frame oeuvre_950.png n_frame.png 24 8)
cmd_im=("$im" oeuvre_950.png -bordercolor black -border 8 -bordercolor "rgb(45,45,45)" -border 24 i_frame.png)
ligne "frame of the 950×712 working image" n_frame.png i_frame.png

cmd_nous=("$banc" glass oeuvre_950.png n_glass.png 20 20)
cmd_im=("$im" oeuvre_950.png -bordercolor black -border 20x20 i_glass.png)
ligne "glass border of the 950×712 working image" n_glass.png i_glass.png

# ImageMagick cuts only the strip it uses; we write all four and the stretched one, as the program does
# (a long-running process skips cutting the same image into the same untouched files again).
cmd_nous=("$banc" reflect oeuvre_950.png mur_001_reflet.png n_reflect.png 0 44)
cmd_im=("$im" oeuvre_950.png "(" mur_001_reflet.png -crop 630x720+0+0 +repage -filter Lanczos -resize "950x712!" ")" \
        -compose blend -define compose:args=17 -composite i_reflect.png)
ligne "reflection on the 950×712 working image" n_reflect.png i_reflect.png

cmd_nous=("$banc" reflect-recut oeuvre_950.png mur_001_reflet.png n_reflect.png)
ligne "same, strips cut again each time (a change of wall)" n_reflect.png i_reflect.png

cmd_nous=("$banc" frame-reflect oeuvre_950.png mur_001_reflet.png n_frame_reflect.png)
cmd_im=("$im" oeuvre_950.png "(" mur_001_reflet.png -crop 630x720+0+0 +repage -filter Lanczos -resize "950x712!" ")" \
        -compose blend -define compose:args=17 -composite -compose over -bordercolor black -border 8 \
        -bordercolor "rgb(45,45,45)" -border 24 i_frame_reflect.png)
ligne "reflection then frame (\"Cadre noir classique\")" n_frame_reflect.png i_frame_reflect.png

# The floor every process pays: loading libvips and its modules, then framing one pixel.
rm -f plancher.t
for _ in $(seq "$runs"); do une_fois plancher.t "$banc" frame minuscule.png minuscule_cadre.png; done
echo
echo "Start-up floor of tolvani-bench (frame of a 1×1 picture): $(mediane <plancher.t) ms;" \
     "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
appareil

# ---- resident memory over wall cycles ----
memoire="$construction/tolvani-bench-memoire"
if [ -x "$memoire" ]; then
    echo
    echo "# tolvani-bench-memoire: hang, \"Cadre noir classique\", delete, ${CYCLES:-50} times"
    echo
    "$memoire" "${CYCLES:-50}" 2>/dev/null >memoire.t || echo "- FAILED: $memoire" >&2
    grep -E '^(départ|après|croissance|durée|par cycle)' memoire.t | sed 's/^/- /' || true
else
    echo
    echo "(tolvani-bench-memoire not built: ninja -C $construction tolvani-bench-memoire)"
fi

# ---- animated GIF: our worker's whole job beside ffmpeg's recipe ----
echo
echo "# Animated GIF, offset 5 (bench/gif.sh)"
echo
RUNS=${GIF_RUNS:-5} "$racine/bench/gif.sh" "$construction" "" 5 15 || echo "- FAILED: bench/gif.sh" >&2
