// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram panel (F2 or its button): Mohr's circle and the stressed
// element of the last report (its four boxes are kept here, so a report
// that cannot start leaves the picture as it was), as the core draws it (the SVG text
// `veltara-report --diagram` writes), shown inline so that its labels stay
// real text that scales to the panel's width. It follows each new report.
// The three check boxes leave out the construction, the element drawings or
// the labels, as in the desktop's window; "Запази картината…" saves what is
// shown as SVG, or as PNG drawn from that SVG on a canvas.

import { download } from "./download.js";
import { bindPanel } from "./panel.js";

// The desktop's text before any report.
const kSolveFirst = "Първо натиснете „Реши:“ в главния прозорец.\n(Pyrvo natisnete „Re6i:“ v glavniq prozorec.)";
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

// On a narrow screen the whole design would shrink its texts to a few
// pixels: there the picture's own named views (its <view> elements: the
// circle, the legend, each element, the foot) stand one below the other,
// each as wide as the panel, so the report's numbers can be read without
// zooming. Each is the whole picture cropped by its viewBox; the first is the
// picture for assistive technology, the others repeat it and are hidden from it.
const narrowScreen = window.matchMedia("(max-width: 480px)");

function partsToShow(picture) {
  const views = [...picture.querySelectorAll("view")];
  if (!narrowScreen.matches || views.length === 0) return [picture];
  for (const named of views) named.remove();
  return views.map((named, i) => {
    const part = i === 0 ? picture : picture.cloneNode(true);
    part.setAttribute("viewBox", named.getAttribute("viewBox"));
    part.dataset.view = named.id;
    if (i > 0) {
      part.removeAttribute("role");
      part.setAttribute("aria-hidden", "true");
    }
    return part;
  });
}

export function bindDiagram(core, showError) {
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
  let shown = null; // the SVG text in the view
  let exercise = null; // the four boxes of the last report

  function chosenView() {
    return {
      exercise,
      construction: parts.construction.checked,
      elements: parts.elements.checked,
      labels: parts.labels.checked,
    };
  }

  // After a new report with its exercise; without one (a check box, the
  // panel opening) the last report's picture again.
  function redraw(solved) {
    if (Array.isArray(solved)) exercise = solved;
    if (panel.hidden) return; // drawn when opened
    const svg = core.diagram(chosenView());
    shown = svg;
    saveButton.disabled = svg === null;
    if (svg === null) {
      const message = document.createElement("p");
      message.className = "diagram-message";
      message.textContent = kSolveFirst;
      view.replaceChildren(message);
      return;
    }
    const document_ = new DOMParser().parseFromString(svg, "image/svg+xml");
    const picture = document.importNode(document_.documentElement, true);
    // The view scales the picture to its width; the design keeps its proportions.
    picture.removeAttribute("width");
    picture.removeAttribute("height");
    picture.setAttribute("role", "img");
    view.replaceChildren(...partsToShow(picture));
  }

  async function save(format) {
    if (shown === null) return;
    try {
      if (format === "svg") {
        download(new Blob([shown], { type: "image/svg+xml" }), "veltara-diagram.svg");
      } else {
        download(await pngOf(shown), "veltara-diagram.png");
      }
    } catch (failure) {
      showError(String(failure?.message ?? failure));
    }
  }

  for (const box of Object.values(parts)) box.addEventListener("change", redraw);
  narrowScreen.addEventListener("change", () => redraw());
  bindPanel({ panel, opener, key: "F2", first: parts.construction, onOpen: redraw });
  saveButton.addEventListener("click", () => saveDialog.showModal());
  saveDialog.addEventListener("close", () => {
    const format = saveDialog.returnValue;
    saveDialog.returnValue = "";
    if (format === "svg" || format === "png") save(format);
  });
  return { redraw };
}
