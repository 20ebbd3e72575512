# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the window's texts on the screen's pixels: where each control's
text has ink, and whether that ink stays inside the control.

A control's place comes from what a screen reader reads of it (AT-SPI
extents, which Qt gives in device-independent pixels) times the window's
scale (its X size over its AT-SPI size). Within that place the text's ink is
every pixel that stands out from the control's own background (its most
common colour) by 3:1 or more: text is drawn far darker, while the styles'
frames, gradients and shadows stay below that. A text that is cut off by its
control leaves ink on the control's edge, or on the edge of the area inside
the control's frame, where nothing but a cut stroke reaches.
"""

import subprocess

import pyatspi

# What stands out from a background by this much is ink.
INK_CONTRAST = 3.0


class Screen:
    """The X screen's pixels at one moment."""

    def __init__(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True, timeout=30,
                              capture_output=True).stdout
        # A binary PPM: magic, width, height, maximum value, then RGB bytes.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("the screen's picture is not an 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])


def luminance(rgb):
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(one, other):
    a, b = luminance(one), luminance(other)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def ink_box(screen, area):
    """(left, top, right, bottom) of the ink in area (left, top, right,
    bottom, all inclusive), or None when the area has none."""
    left, top, right, bottom = area
    # The background is the commonest colour along the area's rim: inside, a
    # bold or enlarged caption can outnumber each shade of a button's
    # gradient, while text that reaches the rim covers only a little of it.
    counts = {}
    rim = [(x, y) for x in range(left, right + 1) for y in (top, bottom)]
    rim += [(x, y) for y in range(top + 1, bottom) for x in (left, right)]
    for x, y in rim:
        colour = screen.pixel(x, y)
        counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    ink = {}
    box = None
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            colour = screen.pixel(x, y)
            if colour not in ink:
                ink[colour] = contrast(colour, background) >= INK_CONTRAST
            if ink[colour]:
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y),
                                                        max(box[2], x), max(box[3], y))
    return box


def scale_of(program, window_geometry):
    """The window's device pixels per AT-SPI pixel."""
    frame = next(n for n in program.nodes() if n.role == "frame" and n.name == "Cambiabasi")
    extents = frame.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return window_geometry[2] / extents.width


def device_rect(node, scale):
    """A control's rectangle on the screen, (left, top, right, bottom) inclusive."""
    e = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    left, top = round(e.x * scale), round(e.y * scale)
    return left, top, left + round(e.width * scale) - 1, top + round(e.height * scale) - 1


# Where a control's text may have ink: its rectangle less, in
# device-independent pixels, (left, top, right, bottom) of frame, button
# picture or radio circle, as the platform style draws them; and the edges
# where a cut would show. A label and a radio button's caption start at
# their left edge and a label's line at its top, where a tall or leaning
# letter may touch by design: they are cut at their other edges.
TEXT_AREAS = {
    "label": ((0, 0, 0, 0), ("right", "bottom")),
    "status bar": ((0, 0, 0, 0), ("right", "bottom")),
    "radio button": ((17, 0, 0, 0), ("top", "right", "bottom")),
    # The buttons' frames: the active button's dark line, the style's bevel
    # and focus rectangle. The picture beside the caption nearly fills the
    # button's height: a caption is cut at the sides.
    "push button": ((4, 4, 4, 4), ("left", "right")),
    "text": ((2, 2, 2, 2), ("left", "top", "right", "bottom")),
    # The field, less the list's drop-down button.
    "combo box": ((2, 2, 20, 2), ("left", "top", "right", "bottom")),
    "menu item": ((0, 0, 0, 0), ("left", "top", "right", "bottom")),
}


def text_boxes(program, window_geometry):
    """Every shown control's text area, the ink's box in it (None if it has
    none) and the edges where a cut would show, as [(what, area, box,
    edges)], in device pixels."""
    scale = scale_of(program, window_geometry)
    screen = Screen()
    found = []
    for node in program.nodes():
        if node.role not in TEXT_AREAS or not node.showing:
            continue
        if node.role == "text" and node.acc.parent is not None and node.acc.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue  # read as the combo box
        left, top, right, bottom = device_rect(node, scale)
        if right <= left or bottom <= top:
            continue
        inset, edges = TEXT_AREAS[node.role]
        less = [round(v * scale) for v in inset]
        area = (left + less[0], top + less[1], right - less[2], bottom - less[3])
        found.append((f"{node.role} {node.name or node.text()!r}", area, ink_box(screen, area), edges))
    return found


def cut_edges(area, box, edges):
    """The edges of area, of those given, that the ink reaches."""
    reached = {"left": box[0] <= area[0], "top": box[1] <= area[1],
               "right": box[2] >= area[2], "bottom": box[3] >= area[3]}
    return [edge for edge in edges if reached[edge]]
