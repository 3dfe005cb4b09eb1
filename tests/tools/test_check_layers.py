"""The layer check: a small tree with one include per case, upward ones among them."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("LUMORA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
loader = importlib.machinery.SourceFileLoader("check_layers", str(SOURCE / "tools" / "check_layers"))
module_def = importlib.util.spec_from_loader("check_layers", loader)
check_layers = importlib.util.module_from_spec(module_def)
loader.exec_module(check_layers)

# Headers every case may point at.
HEADERS = [
    "src/log/log.h",
    "src/core/field.h",
    "src/platform/display/geometry.h",
    "src/platform/http/http_client.h",
    "src/platform/loop/engine.h",
    "src/feed/feed_client.h",
    "src/screens/common/scene_names.h",
    "src/app/build_settings.h.in",
    "tests/core/core_helper.h",
    "tests/platform/engine_fixture.h",
    "tests/support/temp_dir.h",
    "tools/widget_gallery/gallery.h",
]

# (the including file, what it includes, whether the check lets it through)
CASES = [
    ("src/core/a.cpp", '"core/field.h"', True),
    ("src/core/a.cpp", '"log/log.h"', True),
    ("src/core/a.cpp", '"platform/display/geometry.h"', False),
    ("src/core/a.cpp", '"screens/common/scene_names.h"', False),
    ("src/core/a.cpp", '"app/build_settings.h"', False),  # generated: found by its template
    ("src/core/a.cpp", "<SDL.h>", False),
    ("src/core/a.cpp", "<curl/curl.h>", False),
    ("src/core/a.cpp", '"support/temp_dir.h"', False),
    ("src/platform/a.cpp", '"core/field.h"', False),
    ("src/platform/a.cpp", "<SDL.h>", True),
    ("src/feed/a.cpp", '"platform/http/http_client.h"', True),
    ("src/feed/a.cpp", '"platform/loop/engine.h"', False),
    ("src/feed/a.cpp", '"screens/common/scene_names.h"', False),
    ("src/screens/a.cpp", '"feed/feed_client.h"', True),
    ("src/screens/a.cpp", '"platform/loop/engine.h"', True),
    ("src/screens/a.cpp", '"app/build_settings.h"', False),
    ("src/screens/a.cpp", "<SDL.h>", False),
    ("src/app/a.cpp", '"screens/common/scene_names.h"', True),
    ("tests/core/a.cpp", '"support/temp_dir.h"', True),
    ("tests/core/a.cpp", '"platform/display/geometry.h"', False),
    ("tests/platform/a.cpp", '"core/core_helper.h"', False),  # another layer's test helper
    ("tests/widgets/a.cpp", '"platform/engine_fixture.h"', True),
    ("tests/widgets/a.cpp", '"widget_gallery/gallery.h"', True),
    ("tests/core/a.cpp", '"widget_gallery/gallery.h"', False),
    ("tests/feed/a.cpp", '"platform/loop/engine.h"', True),
    ("tests/screens/a.cpp", '"app/build_settings.h"', False),
    ("tests/nowhere/a.cpp", '"core/field.h"', False),  # a folder with no layer
    ("tools/widget_gallery/a.cpp", '"core/field.h"', False),
]


def make_tree(root, including, include):
    for header in HEADERS:
        path = root / header
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("#pragma once\n")
    path = root / including
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(f"// a case\n#include {include}\n")


class CheckLayersTest(unittest.TestCase):
    def test_each_include_is_judged_by_the_layers(self):
        for including, include, allowed in CASES:
            with self.subTest(including=including, include=include), tempfile.TemporaryDirectory() as tmp:
                root = Path(tmp)
                make_tree(root, including, include)
                faults = check_layers.check(root)
                if allowed:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f"{including}:"), faults[0])

    def test_the_fault_names_the_file_the_include_and_what_the_layer_sees(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            make_tree(root, "src/core/field.cpp", '"platform/display/geometry.h"')
            self.assertEqual(check_layers.check(root), [
                'src/core/field.cpp:2: src/core may not include "platform/display/geometry.h" '
                "(src/platform/display); it sees core, disk, log"])
            self.assertEqual(check_layers.main(["check_layers", str(root)]), 1)


if __name__ == "__main__":
    unittest.main()
