import shutil
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"
GOLDEN = ROOT / "tests" / "run" / "golden"

# The package's pure-Python part from the source tree when the built package
# is not on the path (the compiled part exists only in a build).
try:
    import velko  # noqa: F401
except ImportError:  # pragma: no cover
    sys.path.insert(0, str(ROOT / "python"))


def input_files():
    return sorted(EXAMPLES.glob("*.dat")) + sorted(GOLDEN.glob("*.dat"))


@pytest.fixture
def example(tmp_path):
    """Copies an example's input and profile into a temporary folder."""

    def copy(name):
        for ext in (".dat", ".cpt"):
            src = EXAMPLES / f"{name}{ext}"
            if src.exists():
                shutil.copy(src, tmp_path / src.name)
        return tmp_path / f"{name}.dat"

    return copy


@pytest.fixture
def build_dir():
    """The build folder whose compiled module was imported."""
    import velko._velko as engine

    return Path(engine.__file__).resolve().parents[2]
