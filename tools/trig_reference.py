#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference sine, cosine and tangent of 80-bit arguments, for the tests of
the trigonometric steps. Exact rational arithmetic on Python integers: x is
reduced modulo pi/2 with pi (Machin's formula) to far more bits than x has,
and the remainder's sine and cosine are summed as Taylor series in 300-bit
fixed point. Each result is printed as the nearest 80-bit value, which the
steps must give bit for bit.

    python3 tools/trig_reference.py 0x1p63 -0x1.23456789abcdef02p13000
"""
import sys
from fractions import Fraction

WORK = 300
GUARD = 256


def atan_inverse(n, bits):
    """atan(1/n) * 2^bits, truncated, for an integer n > 1."""
    power = (1 << bits) // n  # n^-(2j+1) in fixed point
    total = power
    k, sign = 1, 1
    while power:
        power //= n * n
        k += 2
        sign = -sign
        total += sign * (power // k)
    return total


def pi_fixed(bits):
    """floor(pi * 2^bits), exact for the digits returned."""
    work = bits + GUARD
    p = 16 * atan_inverse(5, work) - 4 * atan_inverse(239, work)
    return p >> GUARD


def parse_hex_float(text):
    negative = text.startswith('-')
    mantissa, exponent = text.lstrip('-')[2:].split('p')
    whole, _, fraction = mantissa.partition('.')
    value = Fraction(int(whole + fraction, 16), 16 ** len(fraction)) * Fraction(2) ** int(exponent)
    return -value if negative else value


def sine_cosine(x):
    """sin and cos of a positive rational x, to about 2^-WORK."""
    bits = WORK + 64 + max(0, x.numerator.bit_length() - x.denominator.bit_length())
    half_pi = pi_fixed(bits) // 2
    quadrant, remainder = divmod((x.numerator << bits) // x.denominator, half_pi)
    if 2 * remainder > half_pi:
        quadrant, remainder = quadrant + 1, remainder - half_pi
    negative = remainder < 0
    r = abs(remainder) >> (bits - WORK)
    one = 1 << WORK

    def series(term, n):
        total, sign = 0, 1
        while term:
            total += sign * term
            term = term * r * r // one // one // ((n + 1) * (n + 2))
            n, sign = n + 2, -sign
        return Fraction(total, one)

    s, c = series(r, 1), series(one, 0)
    if negative:
        s = -s
    return [(s, c), (c, -s), (-s, -c), (-c, s)][quadrant % 4]


def nearest_80bit(v):
    if v == 0:
        return '0.0L'
    sign = '-' if v < 0 else ''
    v = abs(v)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    while Fraction(2) ** e > v:
        e -= 1
    while Fraction(2) ** (e + 1) <= v:
        e += 1
    m = v / Fraction(2) ** (e - 63)
    whole = m.numerator // m.denominator
    rest = m - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2):
        whole += 1
    if whole == 1 << 64:
        whole, e = whole >> 1, e + 1
    return f'{sign}0x{whole:016X}p{e - 63}L'


for argument in sys.argv[1:]:
    x = parse_hex_float(argument)
    s, c = sine_cosine(abs(x))
    if x < 0:
        s = -s
    print(f'{{{argument}L, {nearest_80bit(s)}, {nearest_80bit(c)}, {nearest_80bit(s / c)}}},')
