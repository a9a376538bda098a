"""The skill page of the growth panel: frame 3 of "Contents" in "McMenu"
(see menu_panel.py for the page area and how the page is put together)."""

TITLE = "Skill"


def clips():
    """The symbols the page's children use."""
    return []


def add_to(contents, frame):
    """Puts the page's children on Contents' frame."""
