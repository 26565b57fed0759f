-- Reads back what pandoc made of a styled file as one line a block of text: "H<level><TAB>text"
-- for a heading, "P<depth><TAB>text" for a paragraph, depth the number of lists it stands in.
-- Emphasis is marked in the text: byte 1 and a letter (i, b, u, s) where it begins, byte 2 where
-- the innermost one ends.
local function mark(letter, s) return "\1" .. letter .. s .. "\2" end
function Doc(body, metadata, variables) return body .. "\n" end
function Blocksep() return "\n" end
function Str(s) return s end
function Space() return " " end
function SoftBreak() return " " end
function LineBreak() return " " end
function Emph(s) return mark("i", s) end
function Strong(s) return mark("b", s) end
function Underline(s) return mark("u", s) end
function SmallCaps(s) return mark("s", s) end
function Span(s, attr) return s end
-- A paragraph of a DOCX read with +styles stands in a Div named by its style: "S<style>|" before
-- each of its lines.
function Div(s, attr)
  local style = attr["custom-style"]
  if style == nil then return s end
  return (s:gsub("[^\n]+", function(line) return "S" .. style .. "|" .. line end))
end
function RawInline(format, s) return "" end
function RawBlock(format, s) return "" end
function Plain(s) return "P0\t" .. s end
function Para(s) return "P0\t" .. s end
function Header(level, s, attr) return "H" .. level .. "\t" .. s end
function BulletList(items)
  local out = {}
  for _, item in ipairs(items) do
    for line in string.gmatch(item, "[^\n]+") do
      table.insert(out, (line:gsub("^P(%d+)", function(d) return "P" .. (tonumber(d) + 1) end)))
    end
  end
  return table.concat(out, "\n")
end
local meta = {}
meta.__index = function(_, key)
  return function(s) return type(s) == "string" and s or "" end
end
setmetatable(_G, meta)
