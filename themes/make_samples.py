#!/usr/bin/env python3
"""Writes the teaching themes beside PIECES, in code page 850: ANIMAUX, which learns in
one cycle; RECETTES, whose shared ingredients make the examples disturb one another
before the network settles; MENUS, which a single layer cannot learn."""
import pathlib
import struct

from make_pieces import component

HERE = pathlib.Path(__file__).resolve().parent


def examples(chunks):
    return [token for chunk in chunks for token in chunk + ["*"]]


def symbols_of(chunks):
    """Every token of the lists, in the order of first use."""
    names = []
    for chunk in chunks:
        names += [token for token in chunk if token not in names]
    return names


# Each animal with traits that are nearly its own: nothing to disturb.
ANIMALS = [
    ["chat", "poils", "moustaches", "miaule", "griffes"],
    ["chien", "poils", "aboie", "truffe", "niche"],
    ["vache", "cornes", "meugle", "lait", "pré"],
    ["poule", "plumes", "bec", "caquette", "pond"],
    ["canard", "plumes", "bec", "cancane", "mare"],
    ["poisson", "écailles", "nageoires", "branchies", "bocal"],
    ["grenouille", "coasse", "saute", "mare"],
]
ANIMAL_CLUES = [
    ["miaule", "griffes"], ["poils", "aboie"], ["cornes", "lait"], ["plumes", "cancane"],
    ["écailles", "nageoires"], ["coasse", "saute"],
]

# The common ingredients come back in nearly every recipe. The order puts first the
# recipe that the others disturb most, so that its count rises in cycle 2, then falls.
RECIPES = [
    ["brioche", "farine", "oeufs", "lait", "beurre", "sucre", "levure", "sel"],
    ["quiche", "farine", "oeufs", "lait", "beurre", "sel", "lardons"],
    ["pain", "farine", "eau", "sel", "levure"],
    ["crêpe", "farine", "oeufs", "lait", "beurre", "sucre"],
    ["gâteau", "farine", "oeufs", "beurre", "sucre", "levure"],
    ["pâte-à-pizza", "farine", "eau", "sel", "levure", "huile"],
    ["flan", "oeufs", "lait", "sucre"],
    ["omelette", "oeufs", "sel", "beurre"],
]
RECIPE_CLUES = [["lardons", "oeufs"], ["eau", "huile"], ["oeufs", "lait", "sucre"], ["farine", "eau", "sel"]]

# Each menu is exactly its starter and its main course, which are learnt alone too: a
# linear layer answers the menu by the sum of its answers to the parts, where each part
# switches the other off. The menus come first, so the parts learnt after them undo them.
STARTERS = [["soupe", "poireaux"], ["carottes-râpées", "vinaigrette"]]
MAIN_COURSES = [["poulet", "frites"], ["poisson", "riz"]]
MENUS = [starter + main for starter, main in zip(STARTERS, MAIN_COURSES)] + STARTERS + MAIN_COURSES
MENU_CLUES = [STARTERS[0] + MAIN_COURSES[0], ["soupe"], STARTERS[0], MAIN_COURSES[0],
              ["poisson", "riz", "carottes-râpées"]]

THEMES = {
    "ANIMAUX": (ANIMALS, ANIMAL_CLUES,
                "Sept animaux et leurs traits, presque tous propres à chacun : le réseau les "
                "apprend en un seul cycle. Chaque exemple de démonstration donne deux traits, "
                "et le réseau retrouve l'animal et ses autres traits."),
    "RECETTES": (RECIPES, RECIPE_CLUES,
                 "Huit recettes et leurs ingrédients. Farine, oeufs, lait, beurre, sucre, sel "
                 "et levure reviennent dans presque toutes : apprendre une recette dérange celles "
                 "qui partagent ses ingrédients. Dans l'examen des cycles (F11), la brioche, "
                 "apprise la première, demande plus de propagations au deuxième cycle qu'au "
                 "premier, puis de moins en moins ; il faut six cycles pour que toutes soient "
                 "reconnues. Les exemples de démonstration donnent quelques ingrédients."),
    "MENUS": (MENUS, MENU_CLUES,
              "Deux menus, chacun fait d'une entrée et d'un plat, et chaque entrée et chaque "
              "plat appris aussi seuls. Un réseau d'une seule couche répond à un menu par la "
              "somme de ses réponses à l'entrée et au plat ; or chacun des deux éteint l'autre, "
              "et la somme s'annule : le menu ne peut pas être appris. Après dix cycles, les "
              "deux menus restent non reconnus et leurs propagations ne changent plus d'un "
              "cycle à l'autre. En démonstration, le menu entier n'allume rien, l'entrée et le "
              "plat s'allument seuls."),
}


def main():
    for name, (lists, clues, description) in THEMES.items():
        symbols = symbols_of(lists)
        assert all(token in symbols for clue in clues for token in clue)
        assert all(len(token.encode("cp850")) <= 24 for token in symbols)
        text = description.encode("cp850")
        (HERE / name).write_bytes(struct.pack("<i", len(text)) + text)
        (HERE / f"{name}.SYM").write_bytes(component(symbols))
        (HERE / f"{name}.LST").write_bytes(component(examples(lists)))
        (HERE / f"{name}.EXP").write_bytes(component(examples(clues)))


if __name__ == "__main__":
    main()
