#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: whole right answers to every step,
for both figures, parallel and not, and a few near misses, so that fuzzing
starts from inputs that reach every verdict.

The target reads its choices as small integers taken from the END of its
input, one byte each here, so a seed is the list of choices reversed."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# The order of the pieces fuzz_checks.cpp offers a field.
EQUAL, NOT_EQUAL, OPEN, CLOSE = 0, 1, 5, 6
def letter(a): return 7 + 5 * a
def pair(a, b): return 7 + 5 * a + 1 + (b if b < a else b - 1)
P0P1, P0P2, P0P3, P0P4, PRODUCT_1_4, PRODUCT_2_3 = 32, 33, 34, 35, 38, 39


def exercise(config, parallel):
    """Draws: configuration, five letters, a, b, k (at least 3), m, parallel, r."""
    return [config - 1, 0, 1, 2, 3, 4, 6, 10, 2, 1, 0 if parallel else 1, 0]


def field(*pieces):
    choices = [len(pieces)]
    for piece in pieces:
        choices += [1, piece]  # a piece rather than a raw UTF-16 unit
    return choices


def right_fields(parallel, flaw=None):
    fields = {
        1: [letter(0)], 2: [letter(1)], 3: [letter(3)],
        4: [letter(0)], 5: [letter(2)], 6: [letter(4)],
        7: [pair(0, 1)], 8: [pair(0, 3)], 9: [pair(2, 0)], 10: [pair(0, 4)],
        11: [pair(0, 1)], 12: [pair(4, 0)], 13: [P0P1], 14: [P0P4], 15: [PRODUCT_1_4],
        16: [pair(0, 3)], 17: [pair(0, 2)], 18: [P0P2], 19: [P0P3], 20: [PRODUCT_2_3],
        21: [pair(0, 3)], 22: [pair(0, 1)], 23: [pair(0, 4)], 24: [pair(0, 2)],
        25: [OPEN, pair(3, 4), CLOSE], 26: [OPEN, pair(2, 1), CLOSE],
    }
    if flaw:
        fields.update(flaw)
    choices = []
    for index in range(1, 27):
        choices += field(*fields[index])
    choices += field(EQUAL if parallel else NOT_EQUAL)
    choices.append(1 if parallel else 2)  # conclusion index + 1: "sont" or "ne sont pas"
    return choices


def main():
    corpus = HERE / "corpus"
    corpus.mkdir(exist_ok=True)
    seeds = {}
    for config in range(1, 9):
        for parallel in (True, False):
            name = f"right-config{config}-{'parallel' if parallel else 'not-parallel'}"
            seeds[name] = exercise(config, parallel) + right_fields(parallel)
    seeds["same-product-twice"] = exercise(1, True) + right_fields(
        True, {16: [pair(0, 1)], 17: [pair(0, 4)]})
    seeds["wrong-order"] = exercise(2, False) + right_fields(False, {5: [letter(4)], 6: [letter(2)]})
    seeds["line-without-parenthesis"] = exercise(3, True) + right_fields(True, {26: [pair(1, 2)]})
    seeds["sign-swapped"] = exercise(4, True) + right_fields(False)
    for name, choices in seeds.items():
        (corpus / name).write_bytes(bytes(reversed(choices)))


if __name__ == "__main__":
    main()
