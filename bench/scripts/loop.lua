-- The loop benchmarks' algorithms in Lua 5.4, the reference ceiling for a
-- small interpreter: `lua5.4 loop.lua KIND PASSES` prints the sum as the
-- scripts' #s ends, a signed 32-bit number. KIND: while, for, arith,
-- string, gosub, call or names (loop.txt, loop_for.txt, loop_arith.txt,
-- loop_string.txt, loop_gosub.txt, loop_call.txt, loop_names.txt).
local kind, passes = arg[1], math.tointeger(tonumber(arg[2] or ""))
local kinds = {["while"] = true, ["for"] = true, arith = true, string = true, gosub = true, call = true,
               names = true}
if not passes or not kinds[kind] then
  io.stderr:write("usage: lua5.4 loop.lua while|for|arith|string|gosub|call|names PASSES\n")
  os.exit(2)
end

local s = 0
if kind == "while" then
  local i = 0
  while i < passes do
    i = i + 1
    if i > 10 then
      s = s + i
    end
  end
elseif kind == "for" then
  for i = 1, passes do
    if i > 10 then
      s = s + i
    end
  end
elseif kind == "arith" then
  for i = 1, passes do
    local q = i // 7 * 3  -- i is positive: floor and truncation agree
    if q > 100 then
      s = s + q
    end
  end
elseif kind == "string" then
  -- The script's "=" between texts asks whether the left one holds the right.
  local w, acc = "ab", "ab"
  for i = 1, passes do
    acc = acc .. w
    if string.find(acc, "abababab", 1, true) then
      s = s + i
      acc = w
    end
  end
elseif kind == "gosub" then
  local a, j = {}, 0
  local function add()
    local v = a[j]
    s = s + v
  end
  for i = 1, passes do
    local k = i // 16 * 16
    j = i - k + 1
    a[j] = i
    add()
  end
elseif kind == "call" then
  local i = 0
  local function add()
    s = s + i
  end
  for n = 1, passes do
    i = n
    add()
  end
else
  local index, point = 0, 0
  while index < passes do
    index = index + 1
    local mins = index // 60
    if mins > 10 then
      point = point + index
    end
  end
  s = point
end

s = s & 0xffffffff
if s >= 0x80000000 then s = s - 0x100000000 end
print(s)
