#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_standing: saved standings exactly as the
homework writes them, from a fresh start to one at the platform's bound, and
a few near misses, each one step outside what the reader takes.

A seed is one byte, the series' length less one, then the text."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
MAX_DATA = 4096
LINES = ["serie", "exercice", "comptes", "ailleurs", "envoyer", "travail", "acceptes", "tapees"]


def plain(byte):
    c = chr(byte)
    return c.isascii() and (c.isalnum() or c in "()/-+*")


def escaped(answer):
    return "".join(chr(b) if plain(b) else f"%{b:02X}" for b in answer.encode())


def answers(kept):
    return ";".join(f"{control}:{escaped(text)}" for control, text in sorted(kept.items()))


def standing(series="5a1c09e3", at=0, counted=(), elsewhere=0, unsent=(), work=None,
             accepted=None, typed=None, version="paraline-devoir 2"):
    """unsent: (index, ms, hints, early); work: (ms, stages, choice, hints, early)."""
    numbers = lambda ns: ".".join(map(str, ns))
    yes_no = lambda early: "o" if early else "n"
    values = [
        series, str(at), numbers(counted), str(elsewhere),
        ";".join(f"{i}:{ms}:{numbers(h)}:{yes_no(e)}" for i, ms, h, e in unsent),
        f"{work[0]}:{work[1]}:{work[2]}:{numbers(work[3])}:{yes_no(work[4])}" if work else "",
        answers(accepted or {}), answers(typed or {}),
    ]
    return version + "".join(f"\n{name}={value}" for name, value in zip(LINES, values))


def at_bound(extra=0):
    """A standing whose typed answers fill it to exactly the platform's bound,
    or that many characters past it."""
    work = (1000, 0, 0, [0], False)
    typed = {}
    while MAX_DATA + extra - len(standing(work=work, typed=typed)) > 20:
        typed[len(typed) + 1] = "AB12"
    last = len(typed) + 1
    typed[last] = "x" * (MAX_DATA + extra - len(standing(work=work, typed=typed)) - len(f";{last}:"))
    text = standing(work=work, typed=typed)
    assert len(text) == MAX_DATA + extra and typed[last]
    return text


def lower_case_escape(text):
    assert "%C3%97" in text
    return text.replace("%C3%97", "%c3%97")


def main():
    corpus = HERE / "corpus_standing"
    corpus.mkdir(exist_ok=True)
    middle = dict(
        at=3, counted=(0, 2), elsewhere=1,
        unsent=((2, 251000, [0, 1, 0, 2], True), (0, 98000, [0], False)),
        work=(65432, 2, 1, [1, 0, 3], False),
        accepted={1: "A", 2: "B", 7: "AB"},
        typed={13: "12", 15: "12 × 7 = 84", 25: "(DE)", 26: "(BC) ≠"})
    seeds = {
        "fresh": (5, standing()),
        "middle": (5, standing(**middle)),
        "one-exercise-done": (1, standing(counted=(0,), unsent=((0, 1, [0], False),))),
        "thirty-all-counted": (30, standing(
            at=29, counted=tuple(range(29, 4, -1)), elsewhere=5,
            unsent=tuple((i, 99999999999, [999] * 16, True) for i in range(30)))),
        "work-without-answers": (3, standing(at=2, work=(0, 0, 0, [0, 0], True))),
        "at-the-bound": (2, at_bound()),
        # Near misses, each one step outside what the reader takes.
        "near-past-the-bound": (2, at_bound(1)),
        "near-at-the-end": (5, standing(at=5)),
        "near-leading-zero": (5, standing(**{**middle, "at": "03"})),
        "near-counted-twice": (5, standing(counted=(1, 1))),
        "near-lower-case-escape": (5, lower_case_escape(standing(**middle))),
        "near-answers-without-work": (5, standing(accepted={1: "A"})),
        "near-old-version": (5, standing(**middle, version="paraline-devoir 1")),
    }
    for name, (length, text) in seeds.items():
        (corpus / name).write_bytes(bytes([length - 1]) + text.encode("ascii"))


if __name__ == "__main__":
    main()
