#!/usr/bin/python3
"""Draws every picture of the game into assets/images and assets/icons.

Usage: /usr/bin/python3 assets/tools/make_images.py [--sheet DIR]

Each picture is written at its own size and at double size ("@2x") for high-density screens.
With --sheet, contact sheets (4x zoom over the light and dark field cells and the button face)
are written to DIR as well, for looking the pictures over.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True

from PIL import Image  # noqa: E402

import controls  # noqa: E402
import effects  # noqa: E402
import icon  # noqa: E402
import paintings  # noqa: E402
import pieces  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
IMAGES = os.path.join(ROOT, "images")
ICONS = os.path.join(ROOT, "icons")
BACKGROUNDS = [(192, 192, 192), (128, 128, 128), (240, 240, 240)]


def strip(tiles):
    out = Image.new("RGBA", (sum(t.width for t in tiles), max(t.height for t in tiles)))
    x = 0
    for t in tiles:
        out.paste(t, (x, 0))
        x += t.width
    return out


def paints(px):
    """The 28 pictures of the field: four explosion frames, then per style the dark and the
    light queen, bishop, knight and rook."""
    tiles = [frame(px) for frame in effects.FRAMES]
    for style in range(3):
        for dark_or_light in range(2):
            look = pieces.LOOKS[(style, dark_or_light)]
            tiles += [pieces.render_piece(kind, look, px) for kind in pieces.KINDS]
    return strip(tiles)


def buttons(px):
    return strip([button(px) for button in controls.BUTTONS])


PICTURES = {
    "paints": lambda scale: paints(32 * scale),
    "buttons": lambda scale: buttons(16 * scale),
    "add_arrow": controls.add_arrow,
    "balls": paintings.balls,
    "about": paintings.about,
}


def save(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    print("wrote", os.path.relpath(path, ROOT), "%dx%d" % image.size)


def contact_sheet(image, zoom, path):
    gap = 8
    sheet = Image.new("RGB", (image.width * zoom, (image.height * zoom + gap) * 3), (255, 0, 255))
    for i, bg in enumerate(BACKGROUNDS):
        under = Image.new("RGBA", image.size, bg + (255,))
        under.alpha_composite(image)
        sheet.paste(under.resize((image.width * zoom, image.height * zoom), Image.NEAREST),
                    (0, i * (image.height * zoom + gap)))
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", metavar="DIR", help="also write contact sheets to DIR")
    args = parser.parse_args()
    made = {}
    for name, draw in PICTURES.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            made[name + suffix] = draw(scale)
            save(made[name + suffix], os.path.join(IMAGES, name + suffix + ".png"))
    with open(os.path.join(ICONS, "tavlora.svg"), "w", encoding="utf-8") as f:
        f.write(icon.render_svg())
    print("wrote icons/tavlora.svg")
    for n in icon.SIZES:
        made["icon%d" % n] = icon.render_png(n)
        save(made["icon%d" % n], os.path.join(ICONS, "hicolor", "%dx%d" % (n, n), "apps",
                                              "tavlora.png"))
    if args.sheet:
        os.makedirs(args.sheet, exist_ok=True)
        for name, image in made.items():
            zoom = 4 if image.width * 4 <= 4096 else 2
            contact_sheet(image, zoom if "@2x" not in name else 2,
                          os.path.join(args.sheet, "sheet_%s.png" % name.replace("@", "_")))


if __name__ == "__main__":
    main()
