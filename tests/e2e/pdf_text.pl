# Prints the text lines of a PDF made by the print spooler's text filter
# (texttopdf), one line per text object, leading blanks dropped as the PDF
# does (it places each line instead).
#
# pdftotext cannot read such a file: texttopdf embeds its TrueType font with
# glyph numbers as character codes and no ToUnicode map, so pdftotext prints
# the glyph numbers as letters. This reader turns them back into characters
# through the (3,1) cmap of the embedded font itself.
#
#   perl pdf_text.pl <file.pdf
use strict;
use warnings;
use Compress::Zlib;

binmode STDOUT, ':encoding(UTF-8)';
local $/;
my $pdf = <STDIN>;

my @streams;
while ($pdf =~ /stream\r?\n(.*?)endstream/sg) {
  my $data = uncompress($1);
  push @streams, $data if defined $data;
}
my ($font) = grep { substr($_, 0, 4) eq "\0\1\0\0" } @streams;
die "no embedded TrueType font\n" unless defined $font;

sub u16 { unpack 'n', substr($font, $_[0], 2) }

# The glyph number of every character of the font's Unicode cmap, reversed.
my %character;
my %table;
for my $i (0 .. u16(4) - 1) {
  my ($tag, undef, $offset) = unpack 'a4 N N', substr($font, 12 + 16 * $i, 12);
  $table{$tag} = $offset;
}
my $cmap = $table{cmap} // die "the font has no cmap\n";
for my $i (0 .. u16($cmap + 2) - 1) {
  my ($platform, $encoding, $offset) = unpack 'n n N', substr($font, $cmap + 4 + 8 * $i, 8);
  my $sub = $cmap + $offset;
  next unless $platform == 3 && $encoding == 1 && u16($sub) == 4;
  my $segments = u16($sub + 6) / 2;
  my $ends = $sub + 14;
  my $starts = $ends + 2 * $segments + 2;
  my $deltas = $starts + 2 * $segments;
  my $ranges = $deltas + 2 * $segments;
  for my $s (0 .. $segments - 1) {
    my ($first, $last) = (u16($starts + 2 * $s), u16($ends + 2 * $s));
    my ($delta, $range) = (u16($deltas + 2 * $s), u16($ranges + 2 * $s));
    for my $code ($first .. $last) {
      next if $code == 0xFFFF;
      my $glyph = $code;
      if ($range) {
        $glyph = u16($ranges + 2 * $s + $range + 2 * ($code - $first));
        next unless $glyph;
      }
      $glyph = ($glyph + $delta) & 0xFFFF;
      $character{$glyph} //= chr $code;
    }
  }
}

for my $stream (@streams) {
  while ($stream =~ /\b(BT|ET)\b|<([0-9A-Fa-f]*)>\s*Tj/g) {
    if (defined $1) {
      print "\n" if $1 eq 'ET';
      next;
    }
    print map { $character{hex $_} // "\x{FFFD}" } $2 =~ /(....)/g;
  }
}
