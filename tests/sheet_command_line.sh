#!/usr/bin/env bash
# The teacher's sheet from the command line, without a display: a PDF in A4
# with each exercise and the correction; anything wrong is said in one French
# line on standard error with a non-zero status, and leaves no file behind
# (nor touches one already there).
#   sheet_command_line.sh PROGRAM
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# The text with every kind of space as one.
words() {
  sed -e 's/\xc2\xa0/ /g' -e 's/\xe2\x80\xaf/ /g' | tr -s ' \n' ' '
}
fail() {
  echo "$*" >&2
  failed=1
}

echo "kept" >"$work/kept.pdf"
while IFS= read -r line; do
  eval "arguments=($line)"
  output=$(cd "$work" && timeout 60 "$program" "${arguments[@]}" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  left=$(cd "$work" && ls -A | grep -v '^kept.pdf$')
  if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || [[ "$output" != "paraline : "* ]] ||
    [ -n "$left" ] || [ "$(cat "$work/kept.pdf")" != kept ]; then
    fail "for '$line': expected one line, a non-zero status and no file, got status $status, files '$left' and: $output"
  else
    echo "$line -> $output"
  fi
done <<'CASES'
--fiche 0 -o fiche.pdf
--fiche 48213 abc -o fiche.pdf
--fiche -o fiche.pdf
--fiche 12 0 -o kept.pdf
--fiche-au-hasard 0 -o fiche.pdf
--fiche-au-hasard 61 -o fiche.pdf
--fiche-au-hasard -o fiche.pdf
--fiche-au-hasard 5 --figure 3 -o fiche.pdf
--fiche-au-hasard 5 --non-paralleles 150% -o fiche.pdf
--fiche-au-hasard 5 --longueur-a-calculer peut-etre -o fiche.pdf
--fiche 12 --figure 1 -o fiche.pdf
--fiche 12
--fiche 12 --fiche-au-hasard 3 -o fiche.pdf
--fiche 12 --couleur -o fiche.pdf
--fiche 12 -o nowhere/fiche.pdf
--fiche 12 -o .
--fiche 12 -o
--fiche 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 -o fiche.pdf
--fiche "12, 0" -o fiche.pdf
--fiche "$(seq -s , 1 30)" "$(seq -s ';' 31 61)" -o fiche.pdf
--fiche 12 -o fiche.pdf --titre "$(printf 'é%.0s' {1..201})"
--fiche 48213 carres-3 -o fiche.pdf
--fiche-au-hasard 3 --type carres -o fiche.pdf
--fiche-au-hasard 3 --type longueurs --non-paralleles 50 -o fiche.pdf
--fiche 12 --type longueurs -o fiche.pdf
CASES
[[ "$(cd "$work" && "$program" --fiche 12 -o fiche.pdf --titre "$(printf 'x%.0s' {1..201})" 2>&1)" == \
  "paraline : Le titre compte au plus 200 caractères." ]] || fail "a long title is not said as such"

# Three given exercises, each whole on a page of exercises under the name
# line of the first, then the correction.
if ! (cd "$work" && timeout 60 "$program" --fiche 48213 4 10 -o fiche.pdf --titre "3e B, 12 mars" \
  --adresse https://example.org/maths/paraline/); then
  fail "--fiche 48213 4 10 failed"
fi
info=$(pdfinfo "$work/fiche.pdf")
[[ "$info" =~ Page\ size:\ +595[.0-9]*\ x\ 84[12][.0-9]*\ pts\ \(A4\) ]] || fail "not A4: $info"
pages=0
[[ "$info" =~ Pages:\ +([0-9]+) ]] && pages=${BASH_REMATCH[1]}
text=$(pdftotext "$work/fiche.pdf" - | words)
for expected in "3e B, 12 mars" "Exercice 1 n° 48213 " "(HO) et (QY) sont-elles parallèles ?" "Exercice 3 n° 10 " \
  "https://example.org/maths/paraline/#48213" "Correction" "= ou ≠" "sont ou ne sont pas" \
  "Ils ne le sont pas, donc les droites (HO) et (QY) ne sont pas parallèles."; do
  [[ "$text" == *"$expected"* ]] || fail "the sheet lacks '$expected'"
done
[[ "$text" == *" x "* ]] && fail "a product's sign is the letter x"
exercises=0
for ((page = 1; page <= pages; ++page)); do
  shown=$(pdftotext -f $page -l $page "$work/fiche.pdf" - | words)
  [[ "$shown" == Correction* ]] && break
  count() { grep -o -F "$1" <<<"$shown" | wc -l; }
  if [ $page -eq 1 ] && [[ "$shown" != "Nom, prénom, classe :"* ]]; then fail "page 1 does not open with the name line"; fi
  if [ $page -gt 1 ] && [[ "$shown" == *"Nom, prénom, classe"* ]]; then fail "page $page has the name line"; fi
  here=$(grep -o -E "Exercice [0-9]+ n° [0-9]+ " <<<"$shown" | wc -l)
  [ "$here" -gt 0 ] || fail "page $page holds no exercise"
  # Whole on its page: every part as often as there are headings.
  for part in "Compléter, puis rédiger la démonstration." "La figure n'est pas en vraie grandeur." \
    "Étape 1" "Étape 5" "Calculs :" "Démonstration :"; do
    [ "$(count "$part")" -eq "$here" ] || fail "page $page: '$part' not once for each of its $here exercises"
  done
  [ "$(count "×")" -eq $((4 * here)) ] || fail "page $page: not the product's sign four times an exercise"
  exercises=$((exercises + here))
done
[ "$exercises" -eq 3 ] || fail "expected 3 exercises before the correction, found $exercises"
[[ "$(pdftotext -f $page -l $page "$work/fiche.pdf" - | head -n 1)" == Correction* ]] ||
  fail "the correction does not open a page of its own"
[ -z "$(cd "$work" && ls -A | grep -v -e '^kept.pdf$' -e '^fiche.pdf$')" ] || fail "a temporary file is left"

# Lists in arguments, as the page takes them, and a title of 200 characters
# (400 bytes).
long=$(printf 'é%.0s' {1..200})
(cd "$work" && timeout 60 "$program" --fiche "48213, 4;" 10 -o liste.pdf --titre "$long") ||
  fail "--fiche \"48213, 4;\" 10 failed"
text=$(pdftotext "$work/liste.pdf" - | words)
for expected in "Exercice 1 n° 48213 " "Exercice 2 n° 4 " "Exercice 3 n° 10 " "${long:0:50}"; do
  [[ "$text" == *"$expected"* ]] || fail "the sheet of a list lacks '$expected'"
done

# Drawn at random: the numbers are said, and each is on the sheet.
said=$(cd "$work" && timeout 60 "$program" --fiche-au-hasard 3 -o=hasard.pdf --titre=4e) ||
  fail "--fiche-au-hasard 3 failed"
[[ "$said" =~ ^Exercices\ de\ la\ fiche.*:\ ([0-9]+),\ ([0-9]+),\ ([0-9]+)\.$ ]] || fail "numbers not said: $said"
text=$(pdftotext "$work/hasard.pdf" - | words)
index=0
for number in "${BASH_REMATCH[@]:1}"; do
  index=$((index + 1))
  [[ "$text" == *"Exercice $index n° $number "* ]] || fail "exercise $number is not on the sheet"
done
[[ "$(pdfinfo "$work/hasard.pdf")" =~ Pages:\ +([0-9]+) ]] && [ "${BASH_REMATCH[1]}" = "$pages" ] ||
  fail "expected $pages pages for 3 drawn exercises, as for 3 given"

# Both kinds on one sheet, under the program's heading; and a count drawn
# from the second kind.
(cd "$work" && timeout 60 "$program" --fiche 48213 longueurs-12 -o mixte.pdf) ||
  fail "--fiche 48213 longueurs-12 failed"
text=$(pdftotext "$work/mixte.pdf" - | words)
for expected in "Le théorème de Thalès" "Exercice 1 n° 48213 " "Exercice 2 n° longueurs-12 " \
  "Calculer DH et SV (arrondir au dixième si nécessaire)." "D'après le théorème de Thalès" \
  "DH = 6,8 × 15,8 / 17,3 = 107,44 / 17,3 ≈ 6,2 cm."; do
  [[ "$text" == *"$expected"* ]] || fail "the mixed sheet lacks '$expected'"
done
said=$(cd "$work" && timeout 60 "$program" --fiche-au-hasard 2 --type longueurs -o longueurs.pdf) ||
  fail "--fiche-au-hasard 2 --type longueurs failed"
[[ "$said" =~ ^Exercices\ de\ la\ fiche.*:\ longueurs-[0-9]+,\ longueurs-[0-9]+\.$ ]] ||
  fail "lengths not said: $said"
echo "sheets written: fiche.pdf, liste.pdf, hasard.pdf, mixte.pdf, longueurs.pdf ($said)"
exit $failed
