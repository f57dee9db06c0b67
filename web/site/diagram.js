// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram panel (F2 or its button): Mohr's circle and the stressed
// element of the last report (its four boxes are kept here, so a report
// that cannot start leaves the picture as it was), as the core draws it (the SVG text
// `veltara-report --diagram` writes), shown inline so that its labels stay
// real text that scales to the panel's width. It follows each new report.
// The three check boxes leave out the construction, the element drawings or
// the labels, as in the desktop's window; "Запази картината…" saves what is
// shown as SVG, or as PNG drawn from that SVG on a canvas.
//
// As in the desktop's window: the construction step by step (StepPrevious,
// StepNext, StepAll; Ctrl+←, Ctrl+→, Ctrl+End), and the explorer's angle θ
// by its field (Theta), its snaps, a drag of N, the element or the curves'
// cursor (pointer events, so a finger works too) and the keys on the
// picture (← → 1°, with Shift 0.1°, Page Up and Page Down 15°), with the
// values at θ beside it (ThetaBn, ThetaTn; at the exercise's α until θ
// moves) and "use this angle" (UseTheta).
// Every angle and value comes from the core; a step leaves the explorer, and
// moving θ shows the whole picture at θ. After a self-check the wrong answers
// stand on the circle.

import { download } from "./download.js";
import { bindPanel } from "./panel.js";
import { inlinePicture, narrowScreen, partsToShow } from "./picture_parts.js";
import { onLanguageChange, say, sayOnTwoLines } from "./page_texts.js";

// The desktop's text before any report, in the page's language.
const solveFirst = () => sayOnTwoLines("solve_first_note");
// The attribute of an element, or of the picture when the element sets none
// (the writer sets the font and the text colour once, on the <svg>).
function attribute(element, name, fallback = null) {
  for (let node = element; node && node.getAttribute; node = node.parentNode) {
    if (node.hasAttribute(name)) return node.getAttribute(name);
  }
  return fallback;
}

function paint(context, element, outline) {
  const fill = attribute(element, "fill", "#000000");
  const stroke = element.getAttribute("stroke");
  if (fill !== "none") {
    context.fillStyle = fill;
    context.fill(outline);
  }
  if (stroke && stroke !== "none") {
    context.strokeStyle = stroke;
    context.lineWidth = Number(element.getAttribute("stroke-width") ?? 1);
    const dashes = element.getAttribute("stroke-dasharray");
    context.setLineDash(dashes ? dashes.split(/[\s,]+/).map(Number) : []);
    context.stroke(outline);
  }
}

const kAlign = { start: "left", middle: "center", end: "right" };

// The SVG drawn on a canvas element by element. The page's policy lets
// images come from its own origin alone (no blob: or data: pictures), so
// the picture is not handed to an <img>: its few kinds of element (the
// writer's rect, line, polygon, circle, path and text, no transforms, at the
// design's size) are drawn here with the canvas's own calls, the texts in
// the page's own cut of Liberation Sans ("Veltara Sans") first. The PNG has
// the picture's design size, its viewBox, as the desktop saves it.
async function pngOf(svgText) {
  const svg = new DOMParser().parseFromString(svgText, "image/svg+xml").documentElement;
  const [, , width, height] = svg.getAttribute("viewBox").split(/\s+/).map(Number);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  const family = `"Veltara Sans", ${attribute(svg, "font-family", "sans-serif")}`;
  await document.fonts.load(`16px ${family}`).catch(() => {});
  await document.fonts.load(`bold 16px ${family}`).catch(() => {});
  for (const element of svg.children) {
    const number = (name) => Number(element.getAttribute(name) ?? 0);
    const outline = new Path2D();
    switch (element.localName) {
      case "rect":
        outline.rect(number("x"), number("y"), number("width"), number("height"));
        break;
      case "line":
        outline.moveTo(number("x1"), number("y1"));
        outline.lineTo(number("x2"), number("y2"));
        break;
      case "polygon":
      case "polyline": {
        const points = element.getAttribute("points").trim().split(/\s+/).map((pair) => pair.split(",").map(Number));
        points.forEach(([x, y], i) => (i === 0 ? outline.moveTo(x, y) : outline.lineTo(x, y)));
        if (element.localName === "polygon") outline.closePath();
        break;
      }
      case "circle":
        outline.arc(number("cx"), number("cy"), number("r"), 0, 2 * Math.PI);
        break;
      case "path":
        outline.addPath(new Path2D(element.getAttribute("d")));
        break;
      case "text":
        context.font = `${attribute(element, "font-weight", "normal")} ${attribute(element, "font-size", "16")}px ${family}`;
        context.textAlign = kAlign[attribute(element, "text-anchor", "start")] ?? "left";
        context.textBaseline = "alphabetic";
        context.fillStyle = attribute(element, "fill", "#000000");
        context.fillText(element.textContent, number("x"), number("y"));
        continue;
      default:
        continue; // the title
    }
    paint(context, element, outline);
  }
  return await new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("PNG"))), "image/png");
  });
}

// While θ is dragged most of the picture stays as it is: the core tells which
// of its elements follow θ and what they become, with a key of all the rest
// (diagramFrame), and as long as that key is the shown picture's, only those
// elements change, in place. Nothing is parsed, an element is made anew only
// when one more follows θ, and the browser styles, lays out and paints again
// only what moved, which keeps a drag at the display's pace on a slow phone.
// Any other change (another report, a check box) draws the whole picture.
const kSvgNamespace = "http://www.w3.org/2000/svg";

function sameAttributeNames(node, attributes) {
  if (node.attributes.length * 2 !== attributes.length) return false;
  for (let k = 0; k < node.attributes.length; ++k) {
    if (node.attributes[k].name !== attributes[2 * k]) return false;
  }
  return true;
}

// One shown picture's items, as the patches below need them: the element
// before the first item (the background), the items that stay, those that
// follow θ, and what those were last set to (the frame's `moving`).
function itemsOf(picture, key, moving) {
  const count = Number.parseInt(key, 10) + moving.length;
  const items = [...picture.children].slice(-count);
  const indices = new Set(moving.map(([index]) => index));
  return {
    before: items[0].previousElementSibling,
    staying: items.filter((item, index) => !indices.has(index)),
    moving: items.filter((item, index) => indices.has(index)),
    last: moving,
  };
}

// Whether two [name, value, …] lists name the same attributes in order.
function sameNames(a, b) {
  if (a.length !== b.length) return false;
  for (let k = 0; k < a.length; k += 2) if (a[k] !== b[k]) return false;
  return true;
}

// The moving elements ([index, tag, [name, value, …], text], by ascending
// index among the items) put among a shown picture's staying items; the
// elements that followed θ before are reused in order, changed where they
// differ, and moved only when their place among the others changed. What an
// element was last set to is kept beside it, so the many that a small turn
// leaves as they were cost a comparison of strings, not a read of the page.
function patchPicture(shown, moving) {
  const placed = [];
  // The same indices as before: each element stays where it stands.
  const sameOrder = shown.last.length === moving.length && moving.every(([index], j) => shown.last[j][0] === index);
  moving.forEach(([index, tag, attributes, text], j) => {
    let node = shown.moving[j];
    const was = sameOrder && node ? shown.last[j] : null;
    if (was && was[1] === tag && sameNames(was[2], attributes)) {
      for (let k = 1; k < attributes.length; k += 2) {
        if (was[2][k] !== attributes[k]) node.setAttribute(attributes[k - 1], attributes[k]);
      }
      if (was[3] !== text) node.textContent = text;
      placed.push(node);
      return;
    }
    if (!node || node.localName !== tag || !sameAttributeNames(node, attributes)) {
      const fresh = document.createElementNS(kSvgNamespace, tag);
      if (sameOrder) node.replaceWith(fresh);
      else node?.remove();
      node = fresh;
    }
    for (let k = 0; k < attributes.length; k += 2) {
      if (node.getAttribute(attributes[k]) !== attributes[k + 1]) node.setAttribute(attributes[k], attributes[k + 1]);
    }
    if (node.textContent !== text) node.textContent = text;
    if (!sameOrder) {
      // Right after the item before it: the last one placed when that is the
      // item just before, else a staying item.
      const previous =
        j > 0 && moving[j - 1][0] === index - 1 ? placed[j - 1] : index - j > 0 ? shown.staying[index - j - 1] : shown.before;
      if (node.previousElementSibling !== previous) previous.after(node);
    }
    placed.push(node);
  });
  for (const gone of shown.moving.slice(moving.length)) gone.remove();
  shown.moving = placed;
  shown.last = moving;
}

const whole = () => say("whole_picture_step");

// The snaps' captions: the angles' names as the picture writes them in the
// page's language, from the core (alfa1 by default, θp1 in English). The
// buttons' data-snap stays the core's name of the angle; α reads alike in
// every language.
const kSnapSays = { alfa1: "=", alfa2: "=", Tmax: ":", Tmin: ":" };
function sayCaptions(core, buttons) {
  for (const button of buttons) {
    const says = kSnapSays[button.dataset.snap];
    if (!says) continue;
    const shown = core.notationOf(button.dataset.snap);
    button.textContent = shown;
    button.setAttribute("aria-label", says === "=" ? `θ = ${shown}` : `θ: ${shown}`);
  }
}
const kStepCount = 7;

// "Next" from the whole picture starts at step 1, "Previous" from it goes to
// the last step; after the last step comes the whole picture.
function nextStep(step) {
  if (step === "all") return 1;
  return step === kStepCount ? "all" : step + 1;
}
function previousStep(step) {
  if (step === "all") return kStepCount;
  return Math.max(1, step - 1);
}

// The design's point under a pointer on one of the shown pictures.
function designPoint(svg, event) {
  const point = svg.createSVGPoint();
  point.x = event.clientX;
  point.y = event.clientY;
  const at = point.matrixTransform(svg.getScreenCTM().inverse());
  return [at.x, at.y];
}

export function bindDiagram(core, showError, useAngle = () => {}) {
  const panel = document.getElementById("DiagramPanel");
  const opener = document.getElementById("DiagramButton");
  const view = document.getElementById("DiagramView");
  const saveButton = document.getElementById("DiagramSave");
  const saveDialog = document.getElementById("DiagramSaveDialog");
  const parts = {
    construction: document.getElementById("DiagramConstruction"),
    elements: document.getElementById("DiagramElements"),
    labels: document.getElementById("DiagramLabels"),
  };
  const stepButtons = {
    previous: document.getElementById("StepPrevious"),
    next: document.getElementById("StepNext"),
    all: document.getElementById("StepAll"),
  };
  const stepLabel = document.getElementById("StepLabel");
  const thetaField = document.getElementById("Theta");
  const thetaBn = document.getElementById("ThetaBn");
  const thetaTn = document.getElementById("ThetaTn");
  const useTheta = document.getElementById("UseTheta");
  const snapButtons = [...document.querySelectorAll("[data-snap]")];
  sayCaptions(core, snapButtons);
  let shownKey = ""; // the key of the picture in the view (diagramFrame); "" for none
  let shownItems = []; // per picture in the view, its items (itemsOf)
  let exercise = null; // the four boxes of the last report
  let step = "all";
  let theta = null; // the explorer's angle, as the α box takes it; null: no explorer
  let ghosts = []; // the self-check's answers, [{name, text}]

  function chosenView() {
    return {
      exercise,
      construction: parts.construction.checked,
      elements: parts.elements.checked,
      labels: parts.labels.checked,
      step,
      theta,
      ghosts,
      narrow: narrowScreen.matches,
    };
  }

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }
  function setDisabled(element, disabled) {
    if (element.disabled !== disabled) element.disabled = disabled;
  }

  // The explorer's texts and buttons, from the frame of the picture beside them.
  function showExplorer(frame) {
    setText(thetaBn, frame?.bn ?? "");
    setText(thetaTn, frame?.tn ?? "");
    const names = new Set((frame?.snaps ?? []).map((snap) => snap.name));
    for (const button of snapButtons) setDisabled(button, !names.has(button.dataset.snap));
    for (const button of [...Object.values(stepButtons), useTheta]) setDisabled(button, frame === null);
    setDisabled(thetaField, frame === null);
    setText(stepLabel, step === "all" ? whole() : say("step_shown", step, kStepCount));
    if (theta === null && exercise !== null) thetaField.value = exercise[3];
  }

  // After a new report with its exercise; without one (a check box, the
  // panel opening) the last report's picture again.
  function redraw(solved) {
    if (Array.isArray(solved)) exercise = solved;
    if (panel.hidden) return; // drawn when opened
    const frame = exercise === null ? null : core.diagramFrame(chosenView(), shownKey);
    showExplorer(frame);
    saveButton.disabled = frame === null;
    if (frame === null) {
      const message = document.createElement("p");
      message.className = "diagram-message";
      message.textContent = solveFirst();
      view.replaceChildren(message);
      shownKey = "";
      return;
    }
    if (frame.svg === null) {
      for (const shownPart of shownItems) patchPicture(shownPart, frame.moving);
      return;
    }
    const fresh = partsToShow(inlinePicture(frame.svg));
    view.replaceChildren(...fresh);
    shownKey = frame.key;
    shownItems = fresh.map((part) => itemsOf(part, frame.key, frame.moving));
  }

  // The shown picture, as the core writes it: the whole design, even on a
  // narrow screen, whose form is for showing part by part.
  async function save(format) {
    const svg = exercise === null ? null : core.diagram({ ...chosenView(), narrow: false });
    if (svg === null) return;
    try {
      if (format === "svg") {
        download(new Blob([svg], { type: "image/svg+xml" }), "veltara-diagram.svg");
      } else {
        download(await pngOf(svg), "veltara-diagram.png");
      }
    } catch (failure) {
      showError(String(failure?.message ?? failure));
    }
  }

  function showStep(chosen) {
    step = chosen;
    theta = null;
    redraw();
  }

  function showTheta(chosen) {
    if (chosen === null || chosen === undefined) return;
    theta = String(chosen);
    step = "all";
    thetaField.value = theta;
    redraw();
  }

  // From θ as it is, or from the exercise's α when the field holds no number.
  function turn(tenths) {
    if (exercise === null) return;
    showTheta(core.moveAngle(theta ?? exercise[3], tenths) ?? core.moveAngle(exercise[3], tenths));
  }

  function snapTo(name) {
    const snap = (core.diagramExplorer(chosenView())?.snaps ?? []).find((each) => each.name === name);
    if (snap) showTheta(snap.theta);
  }

  // A drag holds the picture it started on, so the handle it took stays the
  // one it took; the picture is drawn again once per frame at most.
  let drag = null;
  let frame = 0;
  // The handle a press at a pointer's or a touch's place takes hold of, as
  // the drag keeps it; null for none.
  function grip(target, place) {
    const svg = target.closest?.("svg");
    if (!svg || exercise === null) return null;
    const press = designPoint(svg, place);
    const pressed = chosenView();
    if (core.diagramDrag(pressed, press, press) === null) return null;
    // The picture is drawn anew as θ turns: the drag reads the pointer on
    // whichever picture stands in the pressed one's place.
    return { part: [...view.children].indexOf(svg), press, pressed };
  }
  view.addEventListener("pointerdown", (event) => {
    const held = grip(event.target, event);
    if (held === null) return;
    drag = { ...held, pointer: event.pointerId };
    try {
      view.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not know as active (a scripted one) moves without capture.
    }
    event.preventDefault();
    view.focus({ preventScroll: true });
    move(event);
  });
  function move(event) {
    if (drag === null || event.pointerId !== drag.pointer) return;
    const svg = view.children[drag.part];
    if (!svg) return;
    const at = designPoint(svg, event);
    const turned = core.diagramDrag(drag.pressed, drag.press, at);
    if (turned === null || turned === theta) return;
    theta = turned;
    step = "all";
    thetaField.value = theta;
    if (frame === 0) {
      frame = requestAnimationFrame(() => {
        frame = 0;
        redraw();
      });
    }
  }
  view.addEventListener("pointermove", move);
  // A finger scrolls the page from anywhere on the picture but a handle.
  // How far a handle's grip reaches is the core's to say (N's is wider than
  // its dot, the cursor's is the whole plot), so no style can mark it: a
  // touch that lands on one has its scrolling cancelled here, before the
  // browser starts it and cancels the drag. Browsers send a touch's
  // pointerdown first, which has begun the drag by then; the touch's own
  // place is asked too, for one that does not.
  view.addEventListener("touchstart", (event) => {
    const touch = event.changedTouches[0];
    if (!event.cancelable || !touch) return;
    if (drag !== null || grip(touch.target, touch) !== null) event.preventDefault();
  }, { passive: false });
  view.addEventListener("touchmove", (event) => {
    if (drag !== null && event.cancelable) event.preventDefault();
  }, { passive: false });
  for (const end of ["pointerup", "pointercancel"]) {
    view.addEventListener(end, (event) => {
      if (drag !== null && event.pointerId === drag.pointer) drag = null;
    });
  }

  view.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const steps = { ArrowLeft: event.shiftKey ? -1 : -10, ArrowRight: event.shiftKey ? 1 : 10, PageUp: 150, PageDown: -150 };
    if (!(event.key in steps)) return;
    event.preventDefault();
    turn(steps[event.key]);
  });
  panel.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || exercise === null) return;
    // In the angle's field Ctrl+arrows move by words, as in any field.
    if (event.target === thetaField && event.key !== "End") return;
    const chosen = { ArrowLeft: () => previousStep(step), ArrowRight: () => nextStep(step), End: () => "all" }[event.key];
    if (!chosen) return;
    event.preventDefault();
    showStep(chosen());
  });
  stepButtons.previous.addEventListener("click", () => showStep(previousStep(step)));
  stepButtons.next.addEventListener("click", () => showStep(nextStep(step)));
  stepButtons.all.addEventListener("click", () => showStep("all"));
  // Enter shows the explorer at the field's angle even when its text is the
  // one it first held (the exercise's α), which fires no change.
  thetaField.addEventListener("change", () => {
    if (thetaField.value !== theta) showTheta(core.explorerAngle(thetaField.value));
  });
  thetaField.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    showTheta(core.explorerAngle(thetaField.value));
  });
  for (const button of snapButtons) button.addEventListener("click", () => snapTo(button.dataset.snap));
  useTheta.addEventListener("click", () => useAngle(theta ?? core.explorerAngle(thetaField.value)));

  function showAnswers(answers) {
    ghosts = answers;
    redraw();
  }

  for (const box of Object.values(parts)) box.addEventListener("change", redraw);
  narrowScreen.addEventListener("change", () => {
    shownKey = ""; // the picture in the other form, in other parts
    redraw();
  });
  bindPanel({ panel, opener, key: "F2", first: parts.construction, onOpen: redraw });
  saveButton.addEventListener("click", () => saveDialog.showModal());
  saveDialog.addEventListener("close", () => {
    const format = saveDialog.returnValue;
    saveDialog.returnValue = "";
    if (format === "svg" || format === "png") save(format);
  });
  // Another language: the whole picture drawn again in its words, the step,
  // θ and the parts kept.
  onLanguageChange(() => {
    sayCaptions(core, snapButtons);
    shownKey = "";
    redraw();
  });
  return { redraw, showAnswers };
}
