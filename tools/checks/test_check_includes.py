#!/usr/bin/env python3
"""Tests of check_includes.py on small trees of its own."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_includes  # noqa: E402


class IncludeDirection(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as d:
            for name, text in files.items():
                p = pathlib.Path(d) / name
                p.parent.mkdir(parents=True, exist_ok=True)
                p.write_text(text)
            return check_includes.problems(d)

    def test_includes_down_the_layers_and_of_libraries_pass(self):
        self.assertEqual(self.check({
            "engine/ui/Canvas.cpp": '#include "engine/ui/Canvas.h"\n#include "engine/render/Camera.h"\n'
                                    '#include "engine/core/Log.h"\n#include <SDL2/SDL.h>\n#include <vector>\n',
            "engine/host/Host.cpp": '#include "engine/sdk/SdkModule.h"\n',
            "engine/harness/Harness.h": '#include "engine/host/EngineHost.h"\n',
        }), [])

    def test_each_wrong_include_is_named_with_its_line(self):
        cases = [
            ("engine/core/Scene.cpp", '#include "engine/core/Scene.h"\n#include "engine/assets/AssetDatabase.h"\n',
             "engine/core/Scene.cpp:2: engine/core includes engine/assets/AssetDatabase.h, a module above it"),
            ("engine/render/Mesh.cpp", '  #  include <engine/ui/Canvas.h>\n',
             "engine/render/Mesh.cpp:1: engine/render includes engine/ui/Canvas.h, a module above it"),
            ("engine/ui/UiModule.cpp", '#include "engine/harness/Harness.h"\n',
             "engine/ui/UiModule.cpp:1: engine/ui includes engine/harness/Harness.h, a module above it"),
            ("engine/sdk/Ads.cpp", '#include "engine/host/EngineHost.h"\n',
             "engine/sdk/Ads.cpp:1: engine/sdk includes engine/host/EngineHost.h, a module above it"),
            ("engine/physics/Body.h", '#include "_InGame/Scripts/Manager/GameManager.h"\n',
             "engine/physics/Body.h:1: the engine includes _InGame/Scripts/Manager/GameManager.h"),
            ("engine/nav/Agent.cpp", '#include "engine/widgets/Thing.h"\n',
             "engine/nav/Agent.cpp:1: engine/widgets/Thing.h is in no module of the layer order"),
            ("engine/widgets/Thing.cpp", '#include "engine/core/Log.h"\n',
             "engine/widgets/Thing.cpp: engine/widgets is not in the layer order"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(self.check({name: text}), [expected])

    def test_the_command_fails_only_on_a_wrong_include(self):
        with tempfile.TemporaryDirectory() as d:
            good = pathlib.Path(d) / "engine/ui/A.cpp"
            good.parent.mkdir(parents=True)
            good.write_text('#include "engine/core/Log.h"\n')
            self.assertEqual(check_includes.main(["check", d]), 0)
            (pathlib.Path(d) / "engine/core").mkdir()
            (pathlib.Path(d) / "engine/core/B.cpp").write_text('#include "engine/ui/A.h"\n')
            self.assertEqual(check_includes.main(["check", d]), 1)


if __name__ == "__main__":
    unittest.main()
