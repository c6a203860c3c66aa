# plots.gp - error plots of the accuracy sweeps, this library beside libfixmath.
#
#   gnuplot -e "datadir='DIR'; outdir='docs'" tools/accuracy/plots.gp
#
# Reads the data files that `qx_accuracy --plots DIR` writes (one line per point: the
# input, the library's error, libfixmath's error) and draws one PNG per file present.
# Errors are in raw units of the result (1/65536 at radix 16) unless an axis says otherwise.

set terminal pngcairo size 1000,420 font ",10"
set grid
set key top right box opaque
set style data lines

have_file(name) = system("test -f '" . name . "' && echo 1 || echo 0") eq "1"

f = datadir . "/sin_cos.dat"
if (have_file(f)) {
    # Two panels: both libraries on libfixmath's scale, then this library's errors alone.
    set terminal pngcairo size 1000,700 font ",10"
    set output outdir . "/accuracy_sin_cos.png"
    set multiplot layout 2,1
    set title "Sine and cosine over one turn: error in raw s15.16 units"
    set xlabel "angle (BAM, 65536 = one turn)"
    set ylabel "result - exact (1/65536)"
    set xrange [0:65535]
    set xtics 8192
    plot f using 1:4 title "libfixmath fix16\\_sin" lc rgb "#d0a0a0", \
         f using 1:5 title "libfixmath fix16\\_cos" lc rgb "#a0a0d0", \
         f using 1:2 title "qx\\_sin\\_bam" lc rgb "#c00000", \
         f using 1:3 title "qx\\_cos\\_bam" lc rgb "#0000c0"
    set title "The same, this library only (stated bound: 3/65536)"
    set yrange [-4:4]
    plot f using 1:2 title "qx\\_sin\\_bam" with points pt 7 ps 0.15 lc rgb "#c00000", \
         f using 1:3 title "qx\\_cos\\_bam" with points pt 7 ps 0.15 lc rgb "#0000c0", \
         3 title "bound" lc rgb "#000000" dt 2, -3 notitle lc rgb "#000000" dt 2
    unset multiplot
    unset xrange
    unset yrange
    set xtics autofreq
    set terminal pngcairo size 1000,420 font ",10"
}

f = datadir . "/atan2.dat"
if (have_file(f)) {
    set output outdir . "/accuracy_atan2.png"
    set title "atan2 around the circle of radius 100.0: error in raw s15.16 units (radians)"
    set xlabel "direction of the vector (degrees)"
    set ylabel "result - exact (1/65536 rad)"
    set xrange [-180:180]
    set xtics 45
    plot f using 1:3 title "libfixmath fix16\\_atan2" lc rgb "#a0a0a0", \
         f using 1:2 title "QX\\_atan2(y, x, 16)" lc rgb "#c00000"
    unset xrange
    set xtics autofreq
}

f = datadir . "/sqrt.dat"
if (have_file(f)) {
    set output outdir . "/accuracy_sqrt.png"
    set title "Square root at radix 16: error in raw units (a red dot inside a grey ring: the same result)"
    set xlabel "x"
    set ylabel "result - exact (1/65536)"
    set logscale x
    set format x "10^{%L}"
    set yrange [-0.6:0.6]
    plot f using 1:3 title "libfixmath fix16\\_sqrt" with points pt 6 ps 0.5 lc rgb "#808080", \
         f using 1:2 title "QX\\_sqrt(x, 16)" with points pt 7 ps 0.2 lc rgb "#c00000", \
         0.5 title "correct rounding: +-0.5" lc rgb "#000000" dt 2, -0.5 notitle lc rgb "#000000" dt 2
    unset yrange
    unset logscale x
    set format x "% h"
}

f = datadir . "/log2.dat"
if (have_file(f)) {
    set output outdir . "/accuracy_log2.png"
    set title "Base-2 logarithm at radix 16: error in raw units (points beyond the frame are off scale)"
    set xlabel "x"
    set ylabel "result - exact (1/65536)"
    set logscale x
    set format x "10^{%L}"
    set yrange [-6:4]
    plot f using 1:3 title "libfixmath fix16\\_log2" with points pt 7 ps 0.2 lc rgb "#a0a0a0", \
         f using 1:2 title "QX\\_log2(x, 16, 16)" with points pt 7 ps 0.2 lc rgb "#c00000", \
         -4 title "stated bound -4.0 .. +0.5" lc rgb "#000000" dt 2, 0.5 notitle lc rgb "#000000" dt 2
    unset logscale x
    unset yrange
    set format x "% h"
}

f = datadir . "/exp.dat"
if (have_file(f)) {
    set output outdir . "/accuracy_exp.png"
    set title "e^x at radix 16: relative error |result - exact| / exact"
    set xlabel "x"
    set ylabel "relative error"
    set logscale y
    set format y "10^{%L}"
    set xrange [-10:10.4]
    plot f using 1:(abs($3)) title "libfixmath fix16\\_exp" with points pt 7 ps 0.2 lc rgb "#a0a0a0", \
         f using 1:(abs($2)) title "QX\\_EXP(x, 16)" with points pt 7 ps 0.2 lc rgb "#c00000", \
         4e-5 + 1 / (65536 * exp(x)) title "stated bound: 0.004 % + 1 raw" lc rgb "#000000" dt 2
    unset logscale y
    unset xrange
    set format y "% h"
}
