#!/usr/bin/env python3
"""Writes the sample theme PIECES from the room schemata of Rumelhart, Smolensky,
McClelland & Hinton (1986): forty descriptors, five rooms, in French, code page 850."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
ROOMS = pathlib.Path("/work/shared/data/rooms.txt")

# The descriptors of the schemata, in their order, with their French names.
FRENCH = {
    "ceiling": "plafond", "walls": "murs", "door": "porte", "window": "fenêtre",
    "very-large": "très-grand", "large": "grand", "medium": "moyen", "small": "petit",
    "very-small": "très-petit", "desk": "bureau", "telephone": "téléphone", "bed": "lit",
    "typewriter": "machine-à-écrire", "book-shelf": "étagère", "carpet": "tapis",
    "books": "livres", "desk-chair": "chaise-de-bureau", "clock": "horloge",
    "picture": "tableau", "floor-lamp": "lampadaire", "sofa": "canapé",
    "easy-chair": "fauteuil", "coffee-cup": "tasse-à-café", "ash-tray": "cendrier",
    "fire-place": "cheminée", "drapes": "rideaux", "stove": "cuisinière", "sink": "évier",
    "refrigerator": "réfrigérateur", "toaster": "grille-pain", "cupboard": "placard",
    "coffeepot": "cafetière", "dresser": "commode", "television": "télévision",
    "bathtub": "baignoire", "toilet": "toilettes", "scale": "pèse-personne",
    "coat-hanger": "porte-manteau", "computer": "ordinateur", "oven": "four",
}

# Partial rooms that the network completes.
DEMONSTRATION = [
    ["four", "évier"],
    ["four", "évier", "cuisinière", "réfrigérateur"],
    ["lit", "commode", "tapis"],
    ["baignoire", "toilettes", "très-petit"],
    ["bureau", "téléphone", "machine-à-écrire"],
    ["canapé", "cheminée", "télévision"],
]

DESCRIPTION = ("Schémas de pièces (Rumelhart, Smolensky, McClelland et Hinton, 1986) : "
               "quarante descripteurs d'une pièce et cinq pièces, bureau, cuisine, salon, "
               "chambre et salle de bains. Les exemples de démonstration sont des pièces "
               "incomplètes, que le réseau complète.")


def component(tokens):
    lines = "".join(token + "\r\n" for token in tokens) + "FIN\r\n"
    return lines.encode("cp850")


def main():
    lines = [line for line in ROOMS.read_text().splitlines() if line and not line.startswith("#")]
    descriptors = lines[0].split(":", 1)[1].split()
    assert len(descriptors) == 40
    symbols = [FRENCH[d] for d in descriptors]
    lists = []
    for line in lines[1:]:
        marks = line.split()[1:]
        assert len(marks) == 40
        lists += [name for name, mark in zip(symbols, marks) if mark == "+"] + ["*"]
    examples = [token for example in DEMONSTRATION for token in example + ["*"]]
    assert all(token in symbols for token in examples if token != "*")
    assert all(len(name.encode("cp850")) <= 24 for name in symbols)

    text = DESCRIPTION.encode("cp850")
    (HERE / "PIECES").write_bytes(struct.pack("<i", len(text)) + text)
    (HERE / "PIECES.SYM").write_bytes(component(symbols))
    (HERE / "PIECES.LST").write_bytes(component(lists))
    (HERE / "PIECES.EXP").write_bytes(component(examples))


if __name__ == "__main__":
    main()
