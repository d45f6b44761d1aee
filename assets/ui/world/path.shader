// A path of the campaign map: a soft dark trail with a row of round stones along its middle in the path's colour,
// each with a darker rim and lit from the top left. It is measured in units of the world (the second texture
// coordinates: across from the middle and along the length), so that the stones keep their size and spacing whatever
// the path's length.
#pragma mode blend
#pragma property float _Spacing 1.2
#pragma property float _Radius 0.28

vec4 Shade() {
    float edge = abs(vUv.x * 2.0 - 1.0);
    float trail = (1.0 - smoothstep(0.35, 1.0, edge)) * 0.5;

    vec2 cell = vec2(vUv2.x, (fract(vUv2.y / _Spacing) - 0.5) * _Spacing);
    float distance = length(cell);
    // The size of a pixel in units of the world, from coordinates that run on across the stones' cells.
    float perPixel = max(length(vec2(fwidth(vUv2.x), fwidth(vUv2.y))) * 0.7, 1e-4);
    float stone = clamp((_Radius - distance) / perPixel + 0.5, 0.0, 1.0);
    float rim = clamp((_Radius + 0.08 - distance) / perPixel + 0.5, 0.0, 1.0);
    float light = clamp(1.0 - length(cell - vec2(-0.09, 0.09)) / _Radius, 0.0, 1.0);

    vec4 color = vec4(0.03, 0.04, 0.1, trail);
    color = mix(color, vec4(vColor.rgb * 0.3, 1.0), rim);
    color = mix(color, vec4(vColor.rgb * (0.8 + 0.45 * light), 1.0), stone);
    return Premultiply(vec4(min(color.rgb, vec3(1.0)), color.a * vColor.a));
}
