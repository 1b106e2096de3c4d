# Sourced by the window's measurements.
# write_book PAGES [PROGRAM]: prints a book of PAGES pages of three icons each, as the launcher
# writes them (10,000 pages make about 1.4 MB); each icon runs PROGRAM (sh by default).
write_book() {
  awk -v pages="$1" -v program="${2:-sh}" 'BEGIN { for (p = 1; p <= pages; ++p) { printf "Page %d\r\n{\r\n", p
    for (i = 0; i < 3; ++i) printf "terminal.pic\r\n[\r\n%d\r\n%d\r\n%s\r\nC:\\tmp\r\n]\r\n", 40 + 150 * i, 60 + 90 * i, program
    printf "}\r\n" } }'
}
