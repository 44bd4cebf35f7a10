#!/usr/bin/env bash
# Whole-process timings of tolvani-bench beside ImageMagick on the same
# inputs and outputs. Usage: bench/run.sh [build folder] (default: build).
# RUNS=n sets the number of runs of each command (default 7).
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
banc="$construction/tolvani-bench"
runs=${RUNS:-7}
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
photo 4000 3000 p.v && vips copy p.v photo_4000x3000.jpg[Q=90] && rm p.v
photo 6000 4000 p.v
vips perlin a.v 6000 4000 --cell-size 800 --uchar --seed 5
vips bandjoin "p.v a.v" pa.v && vips copy pa.v alpha_6000x4000.png && rm p.v a.v pa.v
photo 2520 720 mur_001_reflet.v && vips copy mur_001_reflet.v mur_001_reflet.png && rm mur_001_reflet.v
vips thumbnail photo_4000x3000.jpg oeuvre_950.png 950

# ---- timing ----
maintenant() { date +%s%N; }
mediane() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# temps NAME COMMAND...: runs the command $runs times (plus one warm-up) and
# prints the median wall time in ms; tolvani-bench's own operation time is kept too.
temps() {
    local nom=$1; shift
    "$@" >/dev/null 2>"$travail/err" || { echo "FAILED: $*" >&2; cat "$travail/err" >&2; exit 1; }
    : >"$travail/$nom.total"; : >"$travail/$nom.op"
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(maintenant)
        "$@" >/dev/null 2>"$travail/err"
        t1=$(maintenant)
        echo $(( (t1 - t0) / 1000 )) >>"$travail/$nom.total"
        sed -n 's/.*operation_ms=\([0-9.]*\).*/\1/p' "$travail/err" >>"$travail/$nom.op"
    done
    awk '{print $1/1000}' "$travail/$nom.total" | mediane
}
operation() { [ -s "$travail/$1.op" ] && mediane <"$travail/$1.op" || echo "-"; }

taille() { vipsheader "$1" | sed 's/^[^:]*: \([0-9]*x[0-9]*\).*/\1/'; }
octets() { stat -c %s "$1"; }

ligne() { # LABEL OURS_NAME IM_NAME OUT_OURS OUT_IM
    local nous imk
    nous=$(temps "$2" "${cmd_nous[@]}")
    imk=$(temps "$3" "${cmd_im[@]}")
    printf '| %s | %.0f | %s | %.0f | %.1f× | %s, %s B | %s, %s B |\n' "$1" "$nous" "$(operation "$2")" "$imk" \
        "$(awk -v a="$imk" -v b="$nous" 'BEGIN {print a / b}')" "$(taille "$4")" "$(octets "$4")" \
        "$(taille "$5")" "$(octets "$5")"
}

echo "# tolvani-bench against ImageMagick"
echo
echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "- machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo)"
echo "- libvips $(vips --version | sed 's/vips-//'), $("$im" -version | head -1 | sed 's/^Version: //; s/ https.*//')"
echo "- $runs runs of each command after one warm-up; medians in ms of the whole process (fork to exit),"
echo "  and of tolvani-bench's treatment alone once libvips is started"
echo
echo "| work | tolvani-bench, process | treatment alone | ImageMagick, process | ratio | ours | ImageMagick |"
echo "|---|---|---|---|---|---|---|"

cmd_nous=("$banc" shrink photo_4000x3000.jpg 950 n_shrink_jpg.png)
cmd_im=("$im" photo_4000x3000.jpg -filter Lanczos -resize 950x950 i_shrink_jpg.png)
ligne "shrink 4000×3000 JPEG to 950, PNG" shrink_jpg im_shrink_jpg n_shrink_jpg.png i_shrink_jpg.png

cmd_im=("$im" photo_4000x3000.jpg -filter Lanczos -resize 950x950 -define png:compression-level=1 \
        -define png:compression-filter=1 i_shrink_jpg_rapide.png)
ligne "same, ImageMagick PNG at our settings (deflate 1, sub)" shrink_jpg im_shrink_jpg_rapide n_shrink_jpg.png \
    i_shrink_jpg_rapide.png

cmd_nous=("$banc" shrink alpha_6000x4000.png 950 n_shrink_png.png)
cmd_im=("$im" alpha_6000x4000.png -filter Lanczos -resize 950x950 i_shrink_png.png)
ligne "shrink 6000×4000 PNG with alpha to 950" shrink_png im_shrink_png n_shrink_png.png i_shrink_png.png

cmd_nous=("$banc" frame oeuvre_950.png n_frame.png 24 8)
cmd_im=("$im" oeuvre_950.png -bordercolor black -border 8 -bordercolor "rgb(45,45,45)" -border 24 i_frame.png)
ligne "frame of a 950×713 picture" frame im_frame n_frame.png i_frame.png

cmd_nous=("$banc" glass oeuvre_950.png n_glass.png 20 20)
cmd_im=("$im" oeuvre_950.png -bordercolor black -border 20x20 i_glass.png)
ligne "glass border of a 950×713 picture" glass im_glass n_glass.png i_glass.png

# ImageMagick cuts only the strip it uses; we write all four, as the program does.
cmd_nous=("$banc" reflect oeuvre_950.png mur_001_reflet.png n_reflect.png 0 44)
cmd_im=("$im" oeuvre_950.png "(" mur_001_reflet.png -crop 630x720+0+0 +repage -filter Lanczos -resize "950x713!" ")" \
        -compose blend -define compose:args=17 -composite i_reflect.png)
ligne "reflection on a 950×713 picture" reflect im_reflect n_reflect.png i_reflect.png

cmd_nous=("$banc" frame-reflect oeuvre_950.png mur_001_reflet.png n_frame_reflect.png)
cmd_im=("$im" oeuvre_950.png "(" mur_001_reflet.png -crop 630x720+0+0 +repage -filter Lanczos -resize "950x713!" ")" \
        -compose blend -define compose:args=17 -composite -bordercolor black -border 8 \
        -bordercolor "rgb(45,45,45)" -border 24 i_frame_reflect.png)
ligne "reflection then frame (the \"Cadre noir classique\" button)" frame_reflect im_frame_reflect \
    n_frame_reflect.png i_frame_reflect.png

# The floor every process pays: loading libvips and its modules.
vide=$(temps vide "$banc" frame absent.png absent_out.png || true)
echo
echo "Start-up floor of tolvani-bench (a frame of a missing file, so libvips loads and nothing is decoded): ${vide} ms"
