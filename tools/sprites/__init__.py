"""The drawing of every sprite, one module per art family over a few shared ones
(palette, geometry, the SVG writer and house strokes, the catalogue)."""
