# Sourced by the window's measurements: the books they start on, and how they count.
# write_book PAGES [PROGRAM]: prints a book of PAGES pages of three icons each, as the launcher
# writes them (10,000 pages make about 1.4 MB); each icon runs PROGRAM (sh by default).
write_book() {
  awk -v pages="$1" -v program="${2:-sh}" 'BEGIN { for (p = 1; p <= pages; ++p) { printf "Page %d\r\n{\r\n", p
    for (i = 0; i < 3; ++i) printf "terminal.pic\r\n[\r\n%d\r\n%d\r\n%s\r\nC:\\tmp\r\n]\r\n", 40 + 150 * i, 60 + 90 * i, program
    printf "}\r\n" } }'
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The context switches of every thread of the process, and its processor ticks.
switches() {
  cat /proc/"$1"/task/*/status 2> /dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
# The processor time of every thread of the process in nanoseconds, as the scheduler counts it
# (a tick of /proc/PID/stat is 10 ms, coarser than a drag's whole cost over seconds).
run_ns() {
  cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'
}
ticks() {
  local stat
  read -r -a stat < "/proc/$1/stat"
  echo $((stat[13] + stat[14]))
}
