#!/usr/bin/env bash
# The animated GIF worker's whole job (tolvani-bench gif: JPEG capture, JPEG
# frames written, read back, GIF written) beside ffmpeg's two-pass recipe on
# the same JPEG frames, with its palette made once from the same JPEG capture.
# Runs alternate, one of ours then one of ffmpeg's; medians of RUNS (default 5).
# Then the mean PSNR of each GIF's frames against the JPEG frames, frame by
# frame, the sizes and the peak memory.
# Usage: bench/gif.sh [build folder] [capture.png] [offset] [fps]
# Without a capture, a composed wall is made by tolvani-bench-capture.
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
decalage=${3:-5}
fps=${4:-15}
runs=${RUNS:-5}
banc="$construction/tolvani-bench"
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing (scripts/setup.sh installs it)" >&2; exit 1; }

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
export HOME="$travail/home"
mkdir -p "$HOME/.tolvani"
if [ -n "${2:-}" ]; then
    capture=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
else
    capture="$travail/capture.png"
    (cd "$construction" && QT_QPA_PLATFORM=offscreen ./tolvani-bench-capture 1 "$capture" >/dev/null 2>&1)
fi
donnees="$HOME/.tolvani"
cd "$travail"

maintenant() { date +%s%N; }
mediane() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
chrono() { # FILE COMMAND...: wall ms appended to FILE, peak KB to FILE.mem
    local f=$1; shift
    local t0 t1
    t0=$(maintenant)
    /usr/bin/time -f %M -o "$f.m1" "$@" >/dev/null 2>"$travail/err" || { cat "$travail/err" >&2; exit 1; }
    t1=$(maintenant)
    echo $(( (t1 - t0) / 1000000 )) >>"$f"
    cat "$f.m1" >>"$f.mem"
}

nous=("$banc" gif "$capture" "$decalage" "$fps" "$travail/nous.gif")
# One run of ours first: ffmpeg needs its JPEG capture and frames.
"${nous[@]}" 2>/dev/null
palette=(ffmpeg -v error -y -i "$donnees/sauvegarde_image_scene_finale.jpg" -vf palettegen=stats_mode=full "$travail/pal.png")
gif=(ffmpeg -v error -y -framerate "$fps" -i "$donnees/img_decoup_coord_gif_%05d.jpg" -i "$travail/pal.png"
     -lavfi paletteuse=dither=bayer "$travail/ffmpeg.gif")
ffmpeg_complet() { "${palette[@]}" && "${gif[@]}"; }
for _ in $(seq "$runs"); do
    chrono nous.t "${nous[@]}"
    chrono pal.t "${palette[@]}"
    chrono ff.t "${gif[@]}"
done

psnr() { # GIF: mean PSNR of its frames against the JPEG frames, by index
    ffmpeg -nostats -i "$1" -i "$donnees/img_decoup_coord_gif_%05d.jpg" -lavfi \
        "[0:v]settb=1/15,setpts=N,format=rgb24[a];[1:v]settb=1/15,setpts=N,format=rgb24[b];[a][b]psnr" \
        -fps_mode passthrough -f null - 2>&1 | sed -n 's/.*average:\([0-9.]*\).*/\1/p'
}
images() { ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }

n=$(mediane <nous.t); p=$(mediane <pal.t); f=$(mediane <ff.t)
echo "offset $decalage, $fps fps, $(images "$travail/nous.gif") frames; medians of $runs runs, alternating"
echo "| | wall ms | peak MB | GIF MB | mean PSNR dB |"
echo "|---|---|---|---|---|"
printf '| ours, whole job | %s | %.0f | %.1f | %s |\n' "$n" "$(sort -n nous.t.mem | tail -1 | awk '{print $1/1024}')" \
    "$(stat -c %s nous.gif | awk '{print $1/1e6}')" "$(psnr nous.gif)"
printf '| ffmpeg paletteuse (GIF step) | %s | %.0f | %.1f | %s |\n' "$f" "$(sort -n ff.t.mem | tail -1 | awk '{print $1/1024}')" \
    "$(stat -c %s ffmpeg.gif | awk '{print $1/1e6}')" "$(psnr ffmpeg.gif)"
printf '| ffmpeg palettegen | %s | %.0f | | |\n' "$p" "$(sort -n pal.t.mem | tail -1 | awk '{print $1/1024}')"
awk -v n="$n" -v f="$f" -v p="$p" 'BEGIN {printf "ours / ffmpeg GIF step: %.2f; ours / (palettegen + GIF step): %.2f\n", n / f, n / (p + f)}'
