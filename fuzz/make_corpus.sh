#!/bin/sh
# Writes the fuzzer's seed corpus: real sessions as key scripts, one file
# each, named after what they do. Each byte is a key; \000 and the next byte
# form an extended key (\000; is F1, \000K the Left arrow). \r is Enter, \033
# Esc and \b Backspace. Run from anywhere; the files go to fuzz/corpus/.
set -eu
cd "$(dirname "$0")/corpus"

seed() { printf -- "$2" > "$1"; }

# Fills slots 1 to n with small polynomials, one "=" command each.
fill() {
  i=1
  while [ "$i" -le "$1" ]; do
    printf '=%d\r%d,1\r' "$i" "$i"
    i=$((i + 1))
  done
}

# A run of n copies of a text.
repeat() {
  i=0
  while [ "$i" -lt "$2" ]; do
    printf -- "$1"
    i=$((i + 1))
  done
}

# The main screen and the help page.
seed main_quit '\033'
seed main_ignored_keys 'abc+-*/ \r\b\000K\000<\033'
seed help_then_quit '\000;x\033'
seed help_key_becomes_replace '\000;=1\r1,2\r\033'
seed help_key_becomes_add '=1\r3\r\000;+1\r1\r2\r\033'

# The replace command: create, change, erase, every refused slot answer.
seed replace_create '=1\r1,-2,0,3.5\r\033'
seed replace_change_keeps_letter '=1\r1\r=2\r2\r=1\r5,5\r\033'
seed replace_erase_moves_up '=1\r1\r=2\r2\r=3\r3\r=1\r\r=1\r9\r\033'
seed replace_beyond_last '=1\r1\r=7\r1,2,3\r\033'
seed replace_refused_answers '=11\r-1\r10.5\r1e1\r2.5\r4\r=3.5\r6\r\033'
seed replace_zero_answers '=\r=0\r=abc\r=0.5\r7,7\r\033'
seed replace_read_line_editing '=12\b\b3\0K\0331\r1\r\033'
{ fill 10; printf '=\000;=10\r\r\033'; } > replace_full_table
{ fill 10; printf '=3\r\r=5\r\r'; fill 2; printf '\033'; } > replace_erase_refill

# The coefficient entry: every refused key, the field clean-up, Backspace.
seed entry_refused_keys '=1\r..1.2.3--5,-x a\000;\033,\000K7\r\033'
seed entry_zero_rules '=1\r0007,-05,00.0,.5,-.5,0.,-,\r\033'
seed entry_field_cleanup '=1\r2.500,4.0,10.0,0.0,3.,1.23\r\033'
seed entry_ninth_comma '=1\r1,2,3,4,5,6,7,8,9,10,11\r\033'
seed entry_backspace_across_fields '=1\r1,2.500,\b\b\b\b\b\b\b\b\b\b3\r\033'
seed entry_empty_fields '=1\r,,,\r=2\r1,\r=3\r0,5\r=4\r0,0\r\033'
seed entry_erase_by_zero '=1\r1\r=1\r0\r=1\r1\r=1\r-\r\033'
{ printf '=1\r'; repeat 1234567890 40; printf '\r\033'; } > entry_long_field
{ printf '=1\r'; repeat 9 600; printf '\b\b,5\r\033'; } > entry_fills_its_area
{ printf '=1\r'; repeat 9876543210 9; printf ','; repeat 5 150; printf '.'; repeat 5 150
  printf ',-'; repeat 4 100; printf '\b\b\b\r\033'; } > entry_long_line_backspace

# Addition and subtraction, and every store answer.
seed add_store '=1\r1,2,3\r=2\r4,5\r+1\r2\r3\r\033'
seed add_discard '=1\r1\r+1\r1\r\r+1\r1\rnone\r\033'
seed add_store_refused_answers '=1\r1\r+1\r1\r-1\r10.3\r11\r12.5\r9.5\r\033'
seed add_store_half_answers '=1\r1\r+1\r1\r0.5\r+1\r1\r3 words\r\033'
seed add_work_slot_operands '=1\r1,1\r+0\r1\r2\r+1\r0\r3\r+11\r-4\r4\r\033'
seed add_into_own_operand '=1\r1\r=2\r2\r+1\r2\r1\r\033'
seed subtract_to_zero_degree '=1\r1,2,3\r-1\r1\r2\r\033'
seed subtract_empty_result_erases '=1\r5\r=2\r5\r-1\r2\r1\r\033'
{ fill 10; printf -- '-1\r2\r10\r-3\r3\r4\r\033'; } > subtract_into_full_table
{ printf '=1\r1\r+1\r1\r'; repeat 7 255; printf '\r\r\033'; } > add_long_store_answer
{ printf '=1\r1\r+'; repeat 1 300; printf '\r'; repeat x 255; printf '\r1\r\033'; } \
  > add_long_operand_answers

# Multiplication: within the limit, the refusal and the key that closes it.
seed multiply_four_by_four '=1\r1,2,3,4,5\r=2\r5,4,3,2,1\r*1\r2\r3\r\033'
seed multiply_refused_then_quit '=1\r1,0,0,0,0,1\r=2\r1,0,0,0,1\r*1\r2\rx\033'
seed multiply_refused_then_divide '=1\r1,0,0,0,0,1\r=2\r1,0,0,0,1\r*1\r2\r/1\r2\r3\r\033'
seed multiply_refused_then_multiply '=1\r1,2,3,4,5,6,7,8,9\r*1\r1\r*\033'
seed multiply_by_constant_and_zero '=1\r3\r=2\r1,2\r*1\r2\r3\r*2\r9\r4\r\033'
seed multiply_leading_zero_refused '=1\r0,1,1\r=2\r1,1,1,1,1,1,1,1\r*1\r2\r=\r\033'
# Squaring 1E+9 nine times gives 1E+4608; dividing by it goes below the
# smallest normal number and then to 0, which erases the quotient's slot;
# squaring once more, and then doubling and squaring, pass the largest
# extended real and are refused as out of range.
{ printf '=1\r1000000000\r=2\r1\r'; repeat '*1\r1\r1\r' 9; printf -- '=3\r1\r/3\r1\r3\r/3\r1\r3\r'
  printf '*1\r1\r1\rx+1\r1\r4\r*4\r4\r5\rx\033'; } > multiply_out_of_range_and_underflow

# Division: exact, with a remainder, every refusal, the store answers.
seed divide_exact '=1\r1,0,-1\r=2\r1,-1\r/1\r2\r3\r\033'
seed divide_with_remainder '=1\r1,0,1\r=2\r1,-1\r/1\r2\r-1\r11\r3\r\033'
seed divide_by_zero '=1\r1,2\r/1\r\rx/1\r0\ry/1\r11\rz/1\r5\r=\033'
seed divide_by_constant '=1\r2,4\r=2\r2\r/1\r2\r3\r\033'
seed divide_lower_degree '=1\r5\r=2\r1,0,1\r/1\r2\r\r=3\r1,0,0,0\r/1\r3\r\r\033'
seed divide_thirds '=1\r1\r=2\r3\r/1\r2\r3\r/3\r2\r4\r\033'
seed divide_leading_zero_divisor '=1\r1,2,3\r=2\r0,5\r/1\r2\r3\r/2\r2\r4\r\033'
seed divide_same_slot '=1\r2,3,4\r/1\r1\r1\r\033'
seed divide_degree_eight '=1\r1,2,3,4,5,6,7,8,9\r=2\r3,0,0,0,1\r/1\r2\r3\r\033'
{ printf '=1\r1,0,1\r=2\r1,-1\r/1\r2\r'; repeat 4 255; printf '\r0\r\033'; } > divide_long_store_answer
# Products of 1E+500 reach 1E+4500; divided by 1E-432 the quotient is
# 1E+4932, just below the largest extended real, and keeps that value.
{ printf '=1\r1'; repeat 0 500; printf '\r*1\r1\r2\r*2\r2\r3\r*3\r3\r4\r*4\r1\r5\r=6\r0.'
  repeat 0 431; printf '1\r/5\r6\r7\r\033'; } > divide_quotient_at_the_top_of_the_range

# Copy, evaluation and derivative: stored, discarded, at an empty slot and
# the work slot, a value with its rounding bound and one out of range, and
# the help page's key starting each.
seed copy_then_quit '=1\r1,-2,0,3.5\rc1\rx\033'
seed copy_work_slot_and_long_list '=1\r-1.23456789012345678,2,3,4,5,6,7,8,9\rc0\rxc1\rx\033'
seed evaluate_at_a_half '=1\r1,-2,0,3.5\re1\r2.5\rxe7\r.5\rx\033'
seed evaluate_with_bound '=1\r1,-8,28,-56,70,-56,28,-8,1\re1\r1.0001\rx\033'
{ printf '=1\r'; repeat 9 400; printf ',0\r*1\r1\r2\r*2\r2\r3\r*3\r3\r4\re4\r1E300\rx\033'; } \
  > evaluate_out_of_range
seed derivative_stored_and_discarded '=1\r1,-2,0,3.5\rd1\r2\rd2\r\r\033'
seed derivative_of_leading_zeros '=1\r0,0,2,1\rd1\r1\rd5\r3\r\033'
seed help_key_becomes_derivative '=1\r1,2\r\000;d1\r2\r\000;c1\rx\033'
# The plot page: a page, its closing keys, and the messages instead.
seed plot_cubic_then_replace '=1\r1,0,-1,0\r=2\r1,-2,1\rv1\r=3\r5\rv2\rx\033'
seed plot_eight_roots '=1\r1,0,-30,0,273,0,-820,0,576\rv1\r+1\r1\r2\r\033'
seed plot_nothing_there '=1\r0,0\rv1\r\rv5\rxv\r/\033'
# Nine squarings of 1E+9 give 1E+4608; times x^2 - 1, plotted.
{ printf '=1\r1000000000\r=2\r1,0,-1\r'; repeat '*1\r1\r1\r' 9; printf 'v1\r*1\r2\r3\rv3\r\000;v\033'; } \
  > plot_huge_coefficients
