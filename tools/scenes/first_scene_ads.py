"""Writes the first scene's ads and scene-loading content into assets/scenes/SplashScene.json:
the SceneController canvas with its three overlays, the AdsController with the ads start-up
components and the native-ad panel, and the splash canvas with its logo and loading bar.
Other entries of the scene are left as they are (the game manager only gets its two
references to the ads start-up components).

    python3 tools/scenes/first_scene_ads.py assets/scenes/SplashScene.json
"""
import json, sys
path = sys.argv[1]

def rt(**kw):
    d = {"type": "RectTransform"}
    d.update(kw)
    return d
def stretch():
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
def image(color, sprite=None, raycast=False):
    d = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite: d["sprite"] = sprite
    return d
def text(t, size, color=[1, 1, 1, 1], align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}

def slider(name, ref, pos, width=420, height=44, anchor=None):
    r = rt(sizeDelta=[width, height])
    if anchor: r.update(anchorMin=anchor, anchorMax=anchor)
    fill = image([1, 1, 1, 1], "sprites/UI/LoadingBarFill.png")
    fill.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    return {
        "name": name, "position": pos,
        "components": [r, {"type": "Slider", "interactable": False, "fillRect": {"ref": ref + "/Fill"}}],
        "children": [
            {"name": "Background", "components": [stretch(), image([1, 1, 1, 1], "sprites/UI/LoadingBarBackground.png")]},
            {"name": "Fill", "components": [stretch(), fill]},
        ],
    }

def canvas(order, expand=False):
    """A screen canvas; `expand` scales it by the screen's tighter side, so that its whole
    540 x 960 layout stays on a screen of any shape."""
    scaler = {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}
    if expand: scaler["screenMatchMode"] = "Expand"
    return [rt(), {"type": "Canvas", "sortingOrder": order}, scaler]

scene_controller = {
    "name": "SceneController",
    "components": canvas(900) + [{
        "type": "SceneController",
        "uiLoadSceneCanvas": {"ref": "SceneController/UILoadScene"},
        "uiLoadPlayWithActionTapToStart": {"ref": "SceneController/UILoadPlay"},
        "uiLoadInterstitialAds": {"ref": "SceneController/UILoadInterstitialAds"},
        "bgIphone": {"ref": "SceneController/UILoadScene/BgIphone"},
        "bgTablet": {"ref": "SceneController/UILoadScene/BgTablet"},
        "motusControllerIconLoadInterstitialAds": {"ref": "SceneController/UILoadInterstitialAds/IconLoad"},
        "motusControllerIconLogo": {"ref": "SceneController/UILoadInterstitialAds/IconLogo"},
        "loadingBar": {"ref": "SceneController/UILoadScene/LoadingBar"},
        "loadingBarWithActionTapToStart": {"ref": "SceneController/UILoadPlay/LoadingBar"},
        "imgFade": {"ref": "SceneController/UILoadPlay/ImgFade"},
    }],
    "children": [
        {"name": "UILoadScene", "active": False, "components": [stretch(), image([0, 0, 0, 0], raycast=True)],
         "children": [
             {"name": "BgIphone", "components": [stretch(), image([1, 1, 1, 1], "sprites/UI/LoadingPhone.png")]},
             {"name": "BgTablet", "components": [stretch(), image([1, 1, 1, 1], "sprites/UI/LoadingTablet.png")]},
             slider("LoadingBar", "SceneController/UILoadScene/LoadingBar", [0, -300, 0]),
         ]},
        {"name": "UILoadPlay", "active": False, "components": [stretch(), image([0, 0, 0, 0], raycast=True)],
         "children": [
             slider("LoadingBar", "SceneController/UILoadPlay/LoadingBar", [0, -300, 0]),
             {"name": "ImgFade", "components": [stretch(), image([0.09, 0.20, 0.33, 0])]},
         ]},
        {"name": "UILoadInterstitialAds", "active": False,
         "components": [stretch(), image([0.05, 0.10, 0.18, 0.75], raycast=True)],
         "children": [
             {"name": "IconLogo", "position": [0, 190, 0], "scale": 0,
              "components": [rt(sizeDelta=[400, 223]), image([1, 1, 1, 1], "sprites/UI/Logo.png"),
                             {"type": "MotusController", "owner": {"ref": "SceneController/UILoadInterstitialAds/IconLogo"},
                              "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.4}]},
             {"name": "IconLoad", "position": [0, -40, 0], "scale": 0,
              "components": [rt(sizeDelta=[120, 120]), image([1, 1, 1, 1], "sprites/UI/Icon_WatchAd.png"),
                             {"type": "MotusController", "owner": {"ref": "SceneController/UILoadInterstitialAds/IconLoad"},
                              "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.4}],
              "children": [{"name": "Label", "position": [0, -100, 0],
                            "components": [rt(sizeDelta=[360, 50]), text("Ad loading...", 34)]}]},
         ]},
    ],
}

def sliced(sprite, color=(1, 1, 1, 1), raycast=False):
    d = image(list(color), sprite, raycast)
    d["imageType"] = "Sliced"
    return d

P = "AdsController/NativeAds/Panel/"
native_panel = {
    "name": "NativeAds",
    # Laid out like the home screen and the popups it sits under, by the tighter side: on
    # a landscape or narrow window the card keeps to the bottom 250 units they leave it.
    "components": canvas(800, expand=True) + [{
        "type": "NativeAdsObject",
        "adNativePanel": {"ref": P[:-1]},
        "adIcon": {"ref": P + "Icon"},
        "adChoices": {"ref": P + "AdChoices"},
        "adNativeHeadline": {"ref": P + "Headline"},
        "adNativeCallToAction": {"ref": P + "CallToAction/Label"},
        "adAdvertiser": {"ref": P + "Advertiser"},
    }],
    "children": [{
        # Above the bottom banner, across the screen.
        "name": "Panel", "active": False, "position": [0, 96, 0],
        "components": [rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[520, 150]),
                       sliced("sprites/UI/Panel.png", raycast=True)],
        "children": [
            {"name": "Icon", "position": [-178, -6, 0], "components": [rt(sizeDelta=[100, 100]), image([1, 1, 1, 1])]},
            {"name": "AdBadge", "position": [28, -16, 0],
             "components": [rt(anchorMin=[0, 1], anchorMax=[0, 1], sizeDelta=[44, 26]), image([1.0, 0.78, 0.24, 1])],
             "children": [{"name": "Label", "components": [stretch(), text("Ad", 18, [0.25, 0.18, 0.05, 1])]}]},
            {"name": "AdChoices", "position": [-24, -24, 0],
             "components": [rt(anchorMin=[1, 1], anchorMax=[1, 1], sizeDelta=[26, 26]), image([1, 1, 1, 1])]},
            {"name": "Headline", "position": [2, 26, 0],
             "components": [rt(sizeDelta=[240, 44]), text("", 26, [0.12, 0.2, 0.32, 1], "MiddleLeft")]},
            {"name": "Advertiser", "position": [2, -16, 0],
             "components": [rt(sizeDelta=[240, 30]), text("", 18, [0.42, 0.48, 0.56, 1], "MiddleLeft")]},
            {"name": "CallToAction", "position": [178, -30, 0],
             "components": [rt(sizeDelta=[150, 60]), sliced("sprites/UI/Button_Green.png", raycast=True)],
             "children": [{"name": "Label", "components": [stretch(), text("", 24)]}]},
        ],
    }],
}

ads_controller = {"name": "AdsController",
                  "components": [{"type": "AdsController", "loadingBar": {"ref": "SplashCanvas/LoadingBar"},
                                  "nativeAdsObject": {"ref": "AdsController/NativeAds"}}],
                  "children": [{"name": "AdsInit", "components": [
                      {"type": "AdsConsentController"},
                      {"type": "AdsInitController", "_consentController": {"ref": "AdsController/AdsInit"}}]},
                               native_panel]}

splash = {
    "name": "SplashCanvas",
    "components": canvas(0),
    "children": [
        {"name": "Background", "components": [stretch(), image([1, 1, 1, 1], "sprites/UI/SplashBackground.png")]},
        {"name": "Logo", "position": [0, 250, 0],
         "components": [rt(sizeDelta=[460, 257]), image([1, 1, 1, 1], "sprites/UI/Logo.png")]},
        slider("LoadingBar", "SplashCanvas/LoadingBar", [0, -330, 0]),
        {"name": "LoadingText", "position": [0, -385, 0],
         "components": [rt(sizeDelta=[400, 40]), text("Loading...", 28, [0.16, 0.36, 0.58, 1])]},
    ],
}


def compact(node, indent=0, width=118):
    """JSON with short arrays and objects on one line, as the scene files are written."""
    flat = json.dumps(node)
    if len(flat) + indent <= width or not isinstance(node, (dict, list)) or not node:
        return flat
    pad = " " * (indent + 2)
    if isinstance(node, list):
        items = [pad + compact(v, indent + 2, width) for v in node]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in node.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"

def spans(text):
    """(start, end, object) of each entry of the scene's top-level "objects" list."""
    dec = json.JSONDecoder()
    i = text.index("[", text.index('"objects"')) + 1
    out = []
    while True:
        while text[i] in " \n\t,":
            i += 1
        if text[i] == "]":
            return out, i
        obj, end = dec.raw_decode(text, i)
        out.append((i, end, obj))
        i = end

text = open(path).read()
mine = {o["name"]: o for o in (scene_controller, ads_controller, splash)}
entries, close = spans(text)
# Replace from the back so earlier offsets stay valid.
for start, end, obj in reversed(entries):
    name = obj.get("name")
    if name in mine:
        text = text[:start] + compact(mine.pop(name), 4) + text[end:]
    elif name == "GameManager":
        # The game manager (another entry) points at the ads start-up components.
        block = text[start:end]
        if "adsInitController" not in block:
            block = block.replace('"type": "GameManager",', '"type": "GameManager",\n'
                                  '          "adsInitController": {"ref": "AdsController/AdsInit"},\n'
                                  '          "adsConsentController": {"ref": "AdsController/AdsInit"},', 1)
            text = text[:start] + block + text[end:]
entries, close = spans(text)
for o in mine.values():
    last_end = entries[-1][1]
    text = text[:last_end] + ",\n    " + compact(o, 4) + text[last_end:]
    entries, close = spans(text)
json.loads(text)
open(path, "w").write(text)
